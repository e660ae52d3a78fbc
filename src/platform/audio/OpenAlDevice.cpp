/*
 * Caches one OpenAL buffer per decoded clip and takes the device down in order. The cache holds
 * clips weakly while a voice holds the clip it plays, so a buffer whose clip has expired is on no
 * source and can be deleted.
 */
#include "platform/audio/OpenAlDevice.h"

#include <vector>

#include "platform/audio/OpenAlVoice.h"

namespace by {

ALuint OpenAlDevice::BufferFor(const AudioClipPtr& clip) {
    if (!open() || !clip || clip->streamed() || clip->frames() == 0) return 0;
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        // The key is a raw address that a new clip may reuse, so the weak reference confirms it is
        // still the same clip.
        if (it->second.clip.lock() == clip) return it->second.buffer;
        // A new clip where a freed one was: the old buffer plays for nobody.
        alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    // The size is passed in bytes: 1000 stereo frames are 2000 samples and 4000 bytes.
    const PcmData& pcm = clip->pcm();
    alBufferData(buffer, AlFormatOf(pcm.channels), pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.frequency);
    if (alGetError() != AL_NO_ERROR) {
        if (buffer) alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

void OpenAlDevice::DropUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlDevice::Close() {
    if (!open()) return;
    alcMakeContextCurrent(context);
    // A copy, because Release erases the voice from the set.
    std::vector<OpenAlVoice*> left(voices.begin(), voices.end());
    for (OpenAlVoice* v : left) v->Release();
    voices.clear();
    // The sources are gone by now; OpenAL refuses to delete a buffer still attached to one.
    for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    // Null makes open() false, so the Close in the destructor does nothing the second time.
    context = nullptr;
    device = nullptr;
}

}  // namespace by
