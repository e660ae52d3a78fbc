/*
 * Checks how the menu music's volume follows the game state and the stored music switch. The
 * fixture needs the scene that the base set-up builds, and takes MenuMusic and its AudioSource
 * from the same object. Each test then lets game time pass and compares the source's volume with
 * the component's target volume or with zero.
 */
#include <gtest/gtest.h>

#include "platform/app/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "tests/support/PlayerWorldFixture.h"
#include "ui/MenuMusic.h"

namespace by::test {
namespace {

class MenuMusicTest : public PlayerWorldTest {
  protected:
    void SetUp() override {
        PlayerWorldTest::SetUp();
        GameObject* go = GameObject::Find("Menu music");
        ASSERT_NE(go, nullptr);
        music = go->GetComponent<MenuMusic>();
        source = go->GetComponent<AudioSource>();
        ASSERT_NE(music, nullptr);
        ASSERT_NE(source, nullptr);
    }
    MenuMusic* music = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(MenuMusicTest, TheTitlePlaysTheStreamedLoopFadingInAndTheRunningWorldFadesItOut) {
    ASSERT_NE(source->clip, nullptr);
    EXPECT_TRUE(source->clip->streamed());
    EXPECT_EQ(source->clip->name(), "music_menu");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->channel, AudioChannel::Music);
    EXPECT_EQ(source->spatialBlend, 0.0f);
    float early = source->volume;
    Seconds(2.0f);
    EXPECT_GT(source->volume, early);
    EXPECT_FLOAT_EQ(source->volume, music->volume);
    EXPECT_GT(source->time(), 1.5f);

    StartFlatWorld();
    // The extra 0.1 s carries the run past the end of the fade, so the level can be compared with
    // exactly zero and the source is expected to be paused, not just silent.
    Seconds(music->fadeSeconds + 0.1f);
    EXPECT_EQ(music->level(), 0.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
}

TEST_F(MenuMusicTest, TheMusicSwitchMutesTheTitlesMusicAndGivesItBack) {
    Seconds(2.0f);
    ASSERT_FLOAT_EQ(source->volume, music->volume);
    Prefs::SetInt("musicOff", 1);
    Seconds(music->fadeSeconds + 0.1f);
    EXPECT_EQ(source->volume, 0.0f);
    Prefs::SetInt("musicOff", 0);
    Seconds(music->fadeSeconds + 0.1f);
    EXPECT_FLOAT_EQ(source->volume, music->volume);
}

}  // namespace
}  // namespace by::test
