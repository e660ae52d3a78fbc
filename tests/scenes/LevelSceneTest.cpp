/*
 * Opens levels through the arcade fixture and compares the built scenes with the settings table
 * and with the layout the game depends on. One test walks the levels in order and holds each
 * against the one before, one makes a rock of each size and compares them from small to large, and
 * one checks the tags, triggers and bodies of the platform, the sensor around it and the
 * bulldozer.
 */
#include <gtest/gtest.h>

#include <string>

#include "arcade/Exec.h"
#include "arcade/LevelGoal.h"
#include "arcade/RockSensor.h"
#include "arcade/ThingToPushOff.h"
#include "platform/app/CommandLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/LevelSettings.h"
#include "tests/support/ArcadeFixture.h"

namespace by::test {
namespace {

using LevelSceneTest = ArcadeTest;
namespace ls = level_settings;

TEST_F(LevelSceneTest, EveryLevelIsInTheBuildListAfterTheWorldWithItsOwnSettings) {
    // An empty command line is set before the first level opens, so arguments left from elsewhere
    // play no part.
    CommandLine::SetCurrent(CommandLine());
    OpenLevel(1);
    auto indexOf = [](const std::string& name) {
        for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i)
            if (SceneManager::GetSceneNameByBuildIndex(i) == name) return i;
        // A missing level gives -1, which also fails the order check below, as previous is never
        // under 0 at the start.
        return -1;
    };
    int previous = indexOf("game");
    ASSERT_GE(previous, 0);
    for (int level = 1; level <= ls::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        // In order, after the world (the menu lists them by their place in the build).
        int at = indexOf("level_" + std::to_string(level));
        EXPECT_GT(at, previous);
        previous = at;
        OpenLevel(level);
        // Levels count from 1 and the table from 0, so level 1 reads entry 0.
        const ls::Level& want = ls::kLevels[static_cast<size_t>(level - 1)];
        EXPECT_EQ(exec().spawnTime, want.spawnTime);
        EXPECT_EQ(exec().rocksLimit, want.rocksLimit);
        // The rock list is as long as the three weights together: a mix of 3, 2 and 1 needs 6
        // entries.
        EXPECT_EQ(static_cast<int>(exec().rocksPfb.size()),
                  want.mix.small + want.mix.medium + want.mix.large);
        ASSERT_NE(LevelGoal::instance, nullptr);
        EXPECT_EQ(LevelGoal::instance->level, level);
        EXPECT_EQ(LevelGoal::instance->target_score, want.target_score);
        if (level > 1) {
            const ls::Level& before = ls::kLevels[static_cast<size_t>(level - 2)];
            // Harder: rocks come faster, the big ones more often, for a higher target.
            EXPECT_LT(want.spawnTime, before.spawnTime);
            EXPECT_GE(want.mix.large, before.mix.large);
            EXPECT_GT(want.target_score, before.target_score);
        }
    }
}

TEST_F(LevelSceneTest, RocksAreTaggedBodiesThatThudAndHeavierTheBiggerTheyAre) {
    OpenLevel(3);
    // Starting from zero makes the small rock prove a positive mass and size; after that each rock
    // is held against the one before it, so the names below must go from small to large.
    float lastMass = 0.0f, lastSize = 0.0f;
    for (const char* name : {"rock_small", "rock_medium", "rock_large"}) {
        SCOPED_TRACE(name);
        // Points into the list held by the open level, so it is valid only while that level stays
        // loaded.
        const Template* t = nullptr;
        for (const Template& c : exec().rocksPfb)
            if (c.name() == name) t = &c;
        ASSERT_NE(t, nullptr);
        GameObject* rock = Instantiate(*t, {0, 5, 0}, Quaternion::identity());
        EXPECT_EQ(rock->tag(), "Rock");
        auto* rb = rock->GetComponent<Rigidbody>();
        ASSERT_NE(rb, nullptr);
        EXPECT_FALSE(rb->isKinematic);
        auto* box = rock->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger);
        auto* thing = rock->GetComponent<ThingToPushOff>();
        ASSERT_NE(thing, nullptr);
        EXPECT_NE(thing->impact, nullptr);
        EXPECT_GT(rb->mass, lastMass);
        EXPECT_GT(box->size.x, lastSize);
        lastMass = rb->mass;
        lastSize = box->size.x;
        // Removed at once, because the next rock is made at the same spot.
        DestroyImmediate(rock);
    }
}

TEST_F(LevelSceneTest, ThePlatformIsGroundTheSensorRingsItAndTheBulldozerNeverScores) {
    OpenLevel(1);
    GameObject* platform = GameObject::Find("Platform");
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->tag(), "Ground");
    ASSERT_NE(platform->GetComponent<BoxCollider>(), nullptr);
    auto* sensor = FindObjectOfType<RockSensor>();
    ASSERT_NE(sensor, nullptr);
    EXPECT_NE(sensor->sndScore, nullptr);
    EXPECT_NE(sensor->sndBonus, nullptr);
    auto bands = sensor->gameObject().GetComponents<BoxCollider>();
    ASSERT_EQ(bands.size(), 4u);
    for (BoxCollider* b : bands) {
        EXPECT_TRUE(b->isTrigger);
        // Outside the edge of the square, never over the platform the rocks lie on.
        Vector3 lo = b->center - b->size * 0.5f, hi = b->center + b->size * 0.5f;
        // The platform is taken as -16 to 16 in x and z. A band passes when it lies wholly beyond
        // one side: one from z 16 to 18 passes by lo.z. The numbers are in the sensor's own space,
        // so they hold for a sensor at the origin.
        bool outside = lo.x >= 16.0f || hi.x <= -16.0f || lo.z >= 16.0f || hi.z <= -16.0f;
        EXPECT_TRUE(outside);
    }
    GameObject& dozer = bulldozer();
    auto* rb = dozer.GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic);
    int solids = 0;
    for (BoxCollider* c : dozer.GetComponentsInChildren<BoxCollider>()) {
        ++solids;
        // The tag is read from the object that holds the collider, so a child with a collider
        // needs the tag itself.
        EXPECT_EQ(c->gameObject().tag(), "Player");
    }
    // Without a minimum count the loop above would also pass on a bulldozer with no colliders.
    EXPECT_GE(solids, 2);
}

}  // namespace
}  // namespace by::test
