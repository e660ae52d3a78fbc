#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/AudioClip.h"

namespace by {

class OpenAlVoice;

// The open device and context, shared by the backend and its voices, and one buffer for
// each decoded clip that is played, kept while the clip lives.
struct OpenAlDevice {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    std::unordered_set<OpenAlVoice*> voices;

    ~OpenAlDevice() { Close(); }
    bool open() const { return context != nullptr; }
    // The buffer holding a decoded clip's samples, made on first use; 0 when it cannot be.
    ALuint BufferFor(const AudioClipPtr& clip);
    // Frees the buffers of clips nobody holds any more.
    void DropUnusedBuffers();
    // Silences every voice and lets go of the device; voices left over do nothing after.
    void Close();

  private:
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
};

// The sample layout of 16-bit sound in one or two channels.
inline ALenum AlFormatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

}  // namespace by
