#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arcade/Canvases.h"
#include "arcade/DisplayBonus.h"
#include "arcade/Exec.h"
#include "arcade/RockSensor.h"
#include "arcade/ThingToPushOff.h"
#include "platform/app/Debug.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/ArcadeFixture.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

using RocksTest = ArcadeTest;

std::vector<GameObject*> Rocks() {
    return GameObject::FindGameObjectsWithTag("Rock");
}

TEST_F(RocksTest, ARockFallsEverySpawnTimeOnlyWhileRunningAndNeverTwoInAFrame) {
    OpenLevel(1);
    exec().rocksLimit = 1000;
    exec().spawnTime = 2.0f;
    // Ready: the timer rests.
    Step(40, 0.25f);
    EXPECT_TRUE(Rocks().empty());
    EXPECT_EQ(exec().spawnTimer, 0.0f);

    GameObject::FindWithTag("Exec")->SendMessage("OnStartButton");
    Step(1, 0.25f);  // the first running frame: 0.25 s gathered
    std::vector<int> spawnFrames;
    for (int frame = 2; frame <= 40; ++frame) {
        size_t before = Rocks().size();
        Step(1, 0.25f);
        size_t after = Rocks().size();
        ASSERT_LE(after, before + 1) << "frame " << frame;
        if (after > before) spawnFrames.push_back(frame);
    }
    // Eight frames gather the two seconds, the ninth drops a rock and adds no time.
    EXPECT_EQ(spawnFrames, (std::vector<int>{9, 18, 27, 36}));

    // After game over no more rocks come.
    exec().rocksLimit = 1;
    Step(1, 0.25f);
    ASSERT_EQ(GlobalVars::gameState, GlobalVars::GAMEOVER);
    size_t atEnd = Rocks().size();
    Step(40, 0.25f);
    EXPECT_EQ(Rocks().size(), atEnd);
}

TEST_F(RocksTest, EachRockTakesThreeDrawsTemplateThenXThenZ) {
    OpenLevel(3);
    exec().spawnTime = 0.0f;  // one rock every running frame
    const int templates = static_cast<int>(exec().rocksPfb.size());
    ASSERT_GT(templates, 2);
    Random::InitState(1234);
    struct Drop {
        int index;
        float x, z;
    };
    std::vector<Drop> expected;
    for (int i = 0; i < 5; ++i) {
        int index = Random::Range(0, templates);
        float x = Random::Range(-13.0f, 13.0f);
        float z = Random::Range(-13.0f, 13.0f);
        expected.push_back({index, x, z});
    }
    Random::InitState(1234);
    GameObject::FindWithTag("Exec")->SendMessage("OnStartButton");
    for (const Drop& d : expected) {
        std::vector<GameObject*> before = Rocks();
        Step();
        std::vector<GameObject*> after = Rocks();
        ASSERT_EQ(after.size(), before.size() + 1);
        GameObject* rock = after.back();
        EXPECT_EQ(rock->name(), "rock");
        // Rocks fall from 10 in the frame after the one they were made in; this one is new.
        EXPECT_FLOAT_EQ(rock->transform().position().x, d.x);
        EXPECT_FLOAT_EQ(rock->transform().position().y, 10.0f);
        EXPECT_FLOAT_EQ(rock->transform().position().z, d.z);
        EXPECT_EQ(rock->transform().rotation(), Quaternion::identity());
        // The template: its mass tells the sizes apart.
        float mass = rock->GetComponent<Rigidbody>()->mass;
        GameObject* probe = Instantiate(exec().rocksPfb[static_cast<size_t>(d.index)], {50, 50, 50},
                                        Quaternion::identity());
        EXPECT_EQ(mass, probe->GetComponent<Rigidbody>()->mass);
        DestroyImmediate(probe);
    }
}

TEST_F(RocksTest, TheGameEndsInTheFrameTheLimitIsCountedAndScoredRocksDoNotCount) {
    OpenLevel(1);
    exec().rocksLimit = 4;
    StartGame();
    for (int i = 0; i < 3; ++i) PlaceRock({-6.0f + 4 * i, 0.5f, 4});
    GameObject* scored = PlaceRock({6, 0.5f, -4});
    scored->SetTag("Untagged");  // passed the sensor, still falling
    Step();
    EXPECT_EQ(exec().rocks, 3);
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::RUNNING);
    PlaceRock({0, 0.5f, -8});
    Step();
    EXPECT_EQ(exec().rocks, 4);
    EXPECT_EQ(GlobalVars::gameState, GlobalVars::GAMEOVER);
    EXPECT_EQ(CanvasName(), "GameOverCanvas(Clone)");
}

TEST_F(RocksTest, RestingRocksAreWokenSoTheBulldozerMovesThem) {
    OpenLevel(1);
    StartGame();
    GameObject* rock = PlaceRock({0, 0.0f, 6});
    auto* rb = rock->GetComponent<Rigidbody>();
    Step(5);
    rb->Sleep();
    ASSERT_TRUE(rb->IsSleeping());
    Step();
    EXPECT_FALSE(rb->IsSleeping());
}

int SourcesPlaying(const AudioClipPtr& clip) {
    int n = 0;
    for (AudioSource* s : AudioSource::Enabled())
        if (s->clip == clip && s->isPlaying()) ++n;
    return n;
}

TEST_F(RocksTest, RocksFarBelowThePlatformGoAndLandingOnGroundThuds) {
    OpenLevel(1);
    PlaceRock({0, -20.5f, 30});
    PlaceRock({0, -19.5f, 40})->SetName("still here");
    Step();
    Step();
    EXPECT_EQ(GameObject::Find("rock"), nullptr);
    EXPECT_NE(GameObject::Find("still here"), nullptr);

    // Dropped onto the platform, a rock thuds once where it lands; on another rock it does not.
    GameObject* rock = PlaceRock({3, 1.5f, 3});
    AudioClipPtr impact = rock->GetComponent<ThingToPushOff>()->impact;
    ASSERT_NE(impact, nullptr);
    int thuds = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        thuds = std::max(thuds, SourcesPlaying(impact));
    }
    EXPECT_GE(thuds, 1);

    // The same sound as the rock's own clip is never played as its impact.
    GameObject* quiet = PlaceRock({-3, 1.5f, -3});
    auto* thing = quiet->GetComponent<ThingToPushOff>();
    thing->clip = thing->impact;
    Step(60);
    EXPECT_EQ(SourcesPlaying(impact), 0);
}

}  // namespace
}  // namespace by::test
