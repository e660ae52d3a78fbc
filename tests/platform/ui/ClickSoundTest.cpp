/*
 * Taps a button with a simulated finger and looks for the resulting sound among the live
 * AudioSource objects. The fixture prepares the button and clip but does not assign
 * UiSound::click; each test does that itself, and the second counts on it being empty for its
 * first tap.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSound.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

using test::UiTest;

class ClickSoundTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
        button = UiBuilder::MakeButton(&canvas->transform(), "ok",
                                       Place::At({0, 0}, {100, 100}, {200, 80}), "OK");
        // 100 mono samples at 1000 per second last 0.1 s, well within the 0.2 s that the first
        // test steps through.
        PcmData pcm;
        pcm.channels = 1;
        pcm.frequency = 1000;
        pcm.samples.assign(100, 1000);
        click = AudioClip::FromPcm("click", std::move(pcm));
    }
    void Tap() {
        FingerDown(0, {150, 140});
        FingerUp(0, {150, 140});
    }
    // The click sounds playing now.
    static int Clicks() {
        // Each source adds 0 or 1. The clip pointer is tested before name() is called, so a source
        // without a clip counts as 0.
        int n = 0;
        for (AudioSource* s : FindObjectsOfType<AudioSource>())
            n += s->isPlaying() && s->clip && s->clip->name() == "click";
        return n;
    }

    Button* button = nullptr;
    AudioClipPtr click;
};

TEST_F(ClickSoundTest, AClickedButtonPlaysTheInterfacesClickHeardAlikeEverywhere) {
    UiSound::click = click;
    UiSound::volume = 0.3f;
    Tap();
    ASSERT_EQ(Clicks(), 1);
    AudioSource* s = FindObjectOfType<AudioSource>();
    EXPECT_EQ(s->spatialBlend, 0.0f);
    EXPECT_EQ(s->volume, 0.3f);
    Step(10, 0.02f);  // the click is a tenth of a second: its object goes with it
    EXPECT_EQ(FindObjectOfType<AudioSource>(), nullptr);
}

TEST_F(ClickSoundTest, NoClickWithoutAClipOrFromAButtonThatCannotBeClicked) {
    Tap();
    // Stricter than Clicks() being 0: without a clip there must be no source object at all, not
    // even a silent one.
    EXPECT_EQ(FindObjectOfType<AudioSource>(), nullptr);
    UiSound::click = click;
    button->interactable = false;
    Tap();
    EXPECT_EQ(Clicks(), 0);
}

}  // namespace
}  // namespace by
