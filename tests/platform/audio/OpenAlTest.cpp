#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/audio/AlFrame.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OggVorbisWriter.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "tests/platform/audio/AudioFixture.h"

namespace by::test {
namespace {

// OpenAL Soft's null driver is a real device that mixes in real time and outputs nothing;
// the test script picks it, and so do these tests when run on their own.
class OpenAlTest : public AudioTest {
  protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        AudioTest::SetUp();
        std::string error;
        auto backend = OpenAlBackend::Open(error);
        ASSERT_NE(backend, nullptr) << error;
        description = backend->description();
        engine->AddSubsystem(std::make_unique<AudioSystem>(std::move(backend)));
    }

    // Real time passes, a frame at a time, until the condition holds (or a few seconds go).
    template <class Condition>
    bool WaitFor(Condition done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step(1, 0.01f);
            if (done()) return true;
        }
        return false;
    }

    std::string description;
};

TEST_F(OpenAlTest, TheNullDeviceOpensAndASourcePlaysOnItWithTheSameStateAsWithoutDevice) {
    EXPECT_EQ(description.rfind("OpenAL Soft (", 0), 0u) << description;
    AudioSource* s = Source(Clip(0.51f), 2.0f);
    s->Play();
    ASSERT_NE(s->voice(), nullptr);
    EXPECT_TRUE(s->voice()->rendering());
    Frames(12);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.48f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->voice()->rendering());
}

TEST_F(OpenAlTest, TheDeviceMixesALoopingClipOnAndStopsWhenTold) {
    AudioSource* s = Source(Clip(0.3f), 1.0f, true);
    s->Play();
    ASSERT_NE(s->voice(), nullptr);
    // The device's own position in the clip moves with real time.
    EXPECT_TRUE(WaitFor([&] { return s->voice()->devicePosition() > 0.05f; }));
    EXPECT_TRUE(s->voice()->rendering());
    s->Pause();
    EXPECT_FALSE(s->voice()->rendering());
    s->UnPause();
    EXPECT_TRUE(s->voice()->rendering());
    s->Stop();
    EXPECT_FALSE(s->voice()->rendering());
}

TEST_F(OpenAlTest, AStreamedClipKeepsPlayingPastItsFirstQueuedPiecesAndLoops) {
    // A second at 44.1 kHz is more than the voice's first queue of pieces holds, so the
    // stream must be refilled to reach its end and wrap for the loop.
    PcmData pcm;
    pcm.channels = 2;
    pcm.frequency = 44100;
    for (int i = 0; i < 44100 * 2; ++i)
        pcm.samples.push_back(static_cast<int16_t>(9000 * std::sin(0.05 * i)));
    std::string path = dataDir() + "/music.ogg";
    std::string error;
    ASSERT_TRUE(WriteOggVorbis(path, pcm, 0.3f, error)) << error;
    auto clip = AudioClip::StreamFile(path);
    ASSERT_NE(clip, nullptr);
    AudioSource* s = Source(clip, 1.0f, true);
    s->channel = AudioChannel::Music;
    s->Play();
    ASSERT_NE(s->voice(), nullptr);
    float last = 0.0f;
    bool wrapped = false;
    EXPECT_TRUE(WaitFor([&] {
        float now = s->voice()->devicePosition();
        // Only refilled pieces reach this near the end before the wrap.
        wrapped |= now + 0.2f < last && last > 0.85f;
        last = now;
        return wrapped && now > 0.1f;
    }));
    EXPECT_TRUE(s->voice()->rendering());
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(OpenAlTest, AOneShotsVoiceGoesWithItsObject) {
    AudioSource::PlayClipAtPoint(Clip(0.05f), {1.0f, 2.0f, 3.0f});
    Frames(5);
    EXPECT_TRUE(FindObjectsOfType<AudioSource>().empty());
    // Many more than the device has sources: each one's source is handed back.
    for (int i = 0; i < 300; ++i) {
        AudioSource* s = AudioSource::PlayClipAtPoint(Clip(0.01f), {0.0f, 0.0f, 0.0f});
        ASSERT_NE(s->voice(), nullptr) << i;
        Frames(2);
    }
}

TEST_F(AudioTest, SourcesPlayingBeforeTheDeviceCameGetVoicesOnItsFirstFrame) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    AudioSource* s = Source(Clip(1.0f));
    s->Play();
    EXPECT_EQ(s->voice(), nullptr);
    Frames(5);
    std::string error;
    auto backend = OpenAlBackend::Open(error);
    ASSERT_NE(backend, nullptr) << error;
    engine->AddSubsystem(std::make_unique<AudioSystem>(std::move(backend)));
    Frames(1);
    ASSERT_NE(s->voice(), nullptr);
    EXPECT_TRUE(s->voice()->rendering());
    EXPECT_NEAR(s->time(), 0.12f, 1e-5f);
}

TEST_F(AudioTest, TheLogSaysOnceWhichBackendRuns) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Debug::ClearCaptured();
    auto silent = AudioSystem::Create(true);
    EXPECT_TRUE(Debug::Contains("audio: silent (headless)"));
    EXPECT_EQ(silent->backend().CreateVoice(), nullptr);
    silent.reset();
    auto real = AudioSystem::Create(false);
    ASSERT_EQ(Debug::Captured().size(), 2u);
    EXPECT_EQ(Debug::Captured()[1].rfind("audio: OpenAL Soft (", 0), 0u) << Debug::Captured()[1];
}

// A sound on the listener's right must come out on the right in OpenAL's frame, and one ahead
// must be ahead, whichever way the listener faces.
TEST(AlFrame, RightStaysRightAndAheadStaysAheadForAnyFacing) {
    for (float yaw : {0.0f, 45.0f, 90.0f, 180.0f, 270.0f}) {
        for (float pitch : {0.0f, -30.0f, 40.0f}) {
            Quaternion facing = Quaternion::Euler(pitch, yaw, 0.0f);
            Vector3 forward = facing * Vector3::forward();
            Vector3 up = facing * Vector3::up();
            Vector3 right = facing * Vector3::right();
            Vector3 at = ToAlFrame(forward), alUp = ToAlFrame(up);
            // OpenAL is right-handed: its right is at x up.
            Vector3 alRight = Vector3::Cross(at, alUp);
            EXPECT_GT(Vector3::Dot(ToAlFrame(right), alRight), 0.99f) << yaw << " " << pitch;
            EXPECT_GT(Vector3::Dot(ToAlFrame(forward), at), 0.99f);
            EXPECT_LT(Vector3::Dot(ToAlFrame(-right), alRight), -0.99f);
        }
    }
}

}  // namespace
}  // namespace by::test
