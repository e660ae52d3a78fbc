/*
 * Checks how loud a source ends up from its own volume, the master volume and the volume of its
 * channel's group. Each table row sets the shared AudioSettings values, then one source, and
 * compares its effectiveVolume(). A separate test checks that RunState::ResetAll() puts the
 * changed settings back to full.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/RunState.h"
#include "platform/audio/AudioSettings.h"
#include "tests/platform/audio/AudioFixture.h"

namespace by::test {
namespace {

struct VolumeCase {
    const char* what;
    float master, music, effects;
    AudioChannel channel;
    float volume;
    float heard;
};

// AudioTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class VolumeTest : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, ASourceIsHeardAtItsVolumeTimesMasterTimesItsGroup) {
    const VolumeCase& c = GetParam();
    AudioSettings::masterVolume = c.master;
    AudioSettings::musicVolume = c.music;
    AudioSettings::effectsVolume = c.effects;
    AudioSource* s = Source(Clip(1.0f));
    s->channel = c.channel;
    s->volume = c.volume;
    // For effects_group: 0.5 own * 0.5 master * 0.8 effects = 0.2. In out_of_range_is_clamped,
    // 1.5, 2 and 3 each count as 1.
    EXPECT_NEAR(s->effectiveVolume(), c.heard, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, VolumeTest,
    ::testing::Values(
        VolumeCase{"all_full", 1.0f, 1.0f, 1.0f, AudioChannel::Effects, 1.0f, 1.0f},
        VolumeCase{"effects_group", 0.5f, 0.2f, 0.8f, AudioChannel::Effects, 0.5f, 0.2f},
        VolumeCase{"music_group", 0.5f, 0.2f, 0.8f, AudioChannel::Music, 0.5f, 0.05f},
        VolumeCase{"music_off_leaves_effects", 1.0f, 0.0f, 1.0f, AudioChannel::Effects, 1.0f, 1.0f},
        VolumeCase{"master_off_silences_all", 0.0f, 1.0f, 1.0f, AudioChannel::Music, 1.0f, 0.0f},
        VolumeCase{"out_of_range_is_clamped", 2.0f, -1.0f, 3.0f, AudioChannel::Effects, 1.5f, 1.0f},
        VolumeCase{"negative_music_is_silent", 1.0f, -1.0f, 1.0f, AudioChannel::Music, 1.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AudioTest, TheVolumesAreFullAgainForTheNextRun) {
    // None of these is 1, so the checks below cannot pass on values that were simply left alone.
    AudioSettings::masterVolume = 0.3f;
    AudioSettings::musicVolume = 0.1f;
    AudioSettings::effectsVolume = 0.2f;
    RunState::ResetAll();
    EXPECT_EQ(AudioSettings::Gain(AudioChannel::Music), 1.0f);
    EXPECT_EQ(AudioSettings::Gain(AudioChannel::Effects), 1.0f);
}

}  // namespace
}  // namespace by::test
