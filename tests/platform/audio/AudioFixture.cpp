/*
 * Makes the audio tests' clips from a sine wave in memory, and sources that hold them without
 * playing.
 */
#include "tests/platform/audio/AudioFixture.h"

#include <cmath>

namespace by::test {

AudioClipPtr AudioTest::Clip(float seconds, int channels, const std::string& name) {
    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = 1000;
    // Rounded, so that float error in a length such as 0.51 s cannot cost one of its 510 frames.
    long frames = std::lround(seconds * pcm.frequency);
    for (long i = 0; i < frames * channels; ++i)
        pcm.samples.push_back(
            static_cast<int16_t>(8000.0 * std::sin(0.7 * static_cast<double>(i))));
    return AudioClip::FromPcm(name, std::move(pcm));
}

AudioSource* AudioTest::Source(const AudioClipPtr& clip, float pitch, bool loop) {
    GameObject* go = GameObject::Create("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->pitch = pitch;
    source->loop = loop;
    return source;
}

}  // namespace by::test
