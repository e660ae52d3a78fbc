/*
 * Checks how an audio source keeps its playing state and position when stepped frame by frame.
 * With no audio system running, each frame of 0.02 s moves a playing source by 0.02 times its
 * pitch, so expected times are worked out by counting frames. The tests cover the end of a clip,
 * stop, pause and seek, switching off and on, scene construction, and one-shot sources that go
 * away when done.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "tests/platform/audio/AudioFixture.h"

namespace by::test {
namespace {

// A clip of 0.51 s played for some frames of 0.02 s.
struct PlaybackCase {
    const char* what;
    float pitch;
    bool loop;
    int frames;
    bool playing;
    float time;
};

class PlaybackTest : public AudioTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(PlaybackTest, TimeRunsByFrameTimeTimesPitchAndEndsOrWrapsAtTheClipsEnd) {
    const PlaybackCase& c = GetParam();
    AudioSource* s = Source(Clip(0.51f), c.pitch, c.loop);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    Frames(c.frames);
    EXPECT_EQ(s->isPlaying(), c.playing);
    EXPECT_NEAR(s->time(), c.time, 1e-4f);
}

// Non-looping cases stop once the sum passes 0.51: 26 frames make 0.52, as do 13 at double pitch,
// and the time is then back at 0. Looping ones keep the remainder: 30 frames give 0.60 - 0.51 =
// 0.09, and 20 at pitch 3 give 1.20 - 1.02 = 0.18. With a pitch of zero or below the source counts
// as playing but does not move.
INSTANTIATE_TEST_SUITE_P(
    Clips, PlaybackTest,
    ::testing::Values(PlaybackCase{"last_frame_before_the_end", 1.0f, false, 25, true, 0.50f},
                      PlaybackCase{"stops_at_the_end", 1.0f, false, 26, false, 0.0f},
                      PlaybackCase{"double_pitch", 2.0f, false, 12, true, 0.48f},
                      PlaybackCase{"double_pitch_ends_sooner", 2.0f, false, 13, false, 0.0f},
                      PlaybackCase{"half_pitch", 0.5f, false, 40, true, 0.40f},
                      PlaybackCase{"loop_wraps", 1.0f, true, 30, true, 0.09f},
                      PlaybackCase{"loop_wraps_twice", 3.0f, true, 20, true, 0.18f},
                      PlaybackCase{"pitch_zero_stands_still", 0.0f, false, 10, true, 0.0f},
                      PlaybackCase{"negative_pitch_stands_still", -1.0f, false, 10, true, 0.0f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AudioTest, StopRewindsAndPlayStartsOverFromTheBeginning) {
    AudioSource* s = Source(Clip(1.0f));
    s->Play();
    Frames(10);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    Frames(5);
    EXPECT_EQ(s->time(), 0.0f);
    s->Play();
    Frames(3);
    // Three frames from 0; going on from before the stop would give 0.26.
    EXPECT_NEAR(s->time(), 0.06f, 1e-5f);
    // Play while playing starts again too.
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsTheTimeAndUnPauseGoesOnFromThere) {
    AudioSource* s = Source(Clip(1.0f));
    s->Play();
    Frames(10);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // These 20 frames must not count: 10 before and 5 after the pause make 0.3.
    Frames(20);
    EXPECT_NEAR(s->time(), 0.2f, 1e-5f);
    s->UnPause();
    Frames(5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
}

TEST_F(AudioTest, ATimeSetBeforePlayIsWhereItStartsAndIsKeptWithinTheClip) {
    AudioSource* s = Source(Clip(1.0f));
    s->SetTime(0.9f);
    s->Play();
    Frames(4);
    EXPECT_NEAR(s->time(), 0.98f, 1e-5f);
    // 0.98 + 0.04 passes the end at 1.0.
    Frames(2);
    EXPECT_FALSE(s->isPlaying());
    s->SetTime(7.0f);
    // A seek is clamped to the range from 0 to the clip's length, on a stopped source too.
    EXPECT_EQ(s->time(), 1.0f);
    s->SetTime(-1.0f);
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, TheGamesTimeScaleNeitherSlowsNorStopsSound) {
    AudioSource* s = Source(Clip(1.0f), 1.5f);
    s->Play();
    Time::timeScale = 0.0f;
    Frames(10);
    // 10 frames x 0.02 x 1.5 = 0.3, the same with the game frozen as with it slowed to a quarter
    // below.
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
    Time::timeScale = 0.25f;
    Frames(10);
    EXPECT_NEAR(s->time(), 0.6f, 1e-5f);
}

TEST_F(AudioTest, ASwitchedOffSourceStopsAndPlaysOnAwakeWhenSwitchedOnAgain) {
    AudioSource* s = Source(Clip(1.0f));
    s->Play();
    Frames(5);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    // The flag takes effect at the moment of switching on, so it is set first.
    s->playOnAwake = true;
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    s->playOnAwake = false;
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ASceneBuiltSourcePlaysOnAwakeOnlyWithAClip) {
    // Construction holds back the sources' start until EndConstruction, by which time the clip and
    // playOnAwake, both set after the component is added, have their final values.
    engine->BeginConstruction();
    AudioSource* withClip = Source(Clip(1.0f));
    AudioSource* without = Source(nullptr);
    AudioSource* notAsked = Source(Clip(1.0f));
    notAsked->playOnAwake = false;
    EXPECT_FALSE(withClip->isPlaying());
    engine->EndConstruction();
    EXPECT_TRUE(withClip->isPlaying());
    EXPECT_FALSE(without->isPlaying());
    EXPECT_FALSE(notAsked->isPlaying());
    without->Play();  // nothing to play
    EXPECT_FALSE(without->isPlaying());
}

// Calls Play on a source from its Update.
class Starter : public Component {
  public:
    AudioSource* source = nullptr;
    bool started = false;
    void Update() override {
        if (!started) source->Play();
        started = true;
    }
};

TEST_F(AudioTest, ASoundStartedDuringAFrameCountsFromTheNextWhateverTheUpdateOrder) {
    for (bool starterFirst : {true, false}) {
        GameObject* go = GameObject::Create("Both");
        Starter* starter = nullptr;
        AudioSource* s = nullptr;
        if (starterFirst) starter = go->AddComponent<Starter>();
        s = go->AddComponent<AudioSource>();
        s->clip = Clip(1.0f);
        if (!starterFirst) starter = go->AddComponent<Starter>();
        starter->source = s;
        // Time must still be 0 after the frame in which Play is called. Otherwise a source updated
        // after the starter would already be one frame ahead of one updated before it.
        Frames(1);
        EXPECT_EQ(s->time(), 0.0f) << starterFirst;
        Frames(1);
        EXPECT_NEAR(s->time(), kDt, 1e-6f) << starterFirst;
        DestroyImmediate(go);
    }
}

TEST_F(AudioTest, AOneShotPlaysInTheWorldAtItsPointAndGoesWhenItEnds) {
    AudioSource* shot = AudioSource::PlayClipAtPoint(Clip(0.1f), {3.0f, 4.0f, 5.0f}, 0.4f);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_EQ(shot->spatialBlend, 1.0f);
    EXPECT_EQ(shot->volume, 0.4f);
    EXPECT_EQ(shot->transform().position(), Vector3(3.0f, 4.0f, 5.0f));
    AudioSource::PlayClipAtPoint(Clip(0.3f), {0.0f, 0.0f, 0.0f});
    Frames(4);
    EXPECT_EQ(FindObjectsOfType<AudioSource>().size(), 2u);
    Frames(2);  // past 0.1 s: the first has gone, the longer one plays on
    auto left = FindObjectsOfType<AudioSource>();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NEAR(left[0]->clip->length(), 0.3f, 1e-6f);
    // 16 frames in all are 0.32 s, past the longer clip's 0.3.
    Frames(10);
    EXPECT_TRUE(FindObjectsOfType<AudioSource>().empty());
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    // The list of enabled sources must let go of them too, or it would keep entries for destroyed
    // sources.
    EXPECT_TRUE(AudioSource::Enabled().empty());
    EXPECT_EQ(AudioSource::PlayClipAtPoint(nullptr, {0.0f, 0.0f, 0.0f}), nullptr);
}

TEST_F(AudioTest, ALoopingOneShotIsNotTakenAwayWhileItPlays) {
    AudioSource* shot = AudioSource::PlayClipAtPoint(Clip(0.1f), {0.0f, 0.0f, 0.0f});
    shot->loop = true;
    Frames(20);
    EXPECT_TRUE(shot->isPlaying());
    shot->loop = false;
    // 6 frames are 0.12 s, more than the 0.1 s clip can have left wherever the loop stood.
    Frames(6);
    EXPECT_TRUE(FindObjectsOfType<AudioSource>().empty());
}

}  // namespace
}  // namespace by::test
