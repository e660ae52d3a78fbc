#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestEngine.h"

namespace by::test {

// A fresh engine without an audio system (sources run on their own clock) and clips made in
// memory, of whole frames at 1000 frames a second so their lengths are exact.
class AudioTest : public EngineTest {
  public:
    static constexpr float kDt = 0.02f;

  protected:
    static AudioClipPtr Clip(float seconds, int channels = 1, const std::string& name = "tone");
    // A source on an object of its own, not playing yet.
    AudioSource* Source(const AudioClipPtr& clip, float pitch = 1.0f, bool loop = false);
    void Frames(int n) { Step(n, kDt); }
};

}  // namespace by::test
