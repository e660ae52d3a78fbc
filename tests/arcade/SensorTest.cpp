#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade/DisplayBonus.h"
#include "arcade/RockSensor.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/ArcadeFixture.h"
#include "world/GlobalVars.h"

namespace by::test {
namespace {

// A sensor band and rocks dropped through it side by side: rocks in the same drop enter
// together, so the first one out scores the whole drop.
class SensorTest : public ArcadeTest {
  protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        GameObject* go = GameObject::Create("sensor");
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {20, 4, 4};
        sensor = go->AddComponent<RockSensor>();
    }

    GameObject* Drop(float x, float y = 4.0f, const std::string& tag = "Rock") {
        GameObject* rock = GameObject::Create("rock");
        rock->SetTag(tag);
        rock->transform().SetPosition({x, y, 0});
        rock->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
        rock->AddComponent<Rigidbody>();
        return rock;
    }
    void Fall() { Step(150, 1.0f / 60.0f); }  // well through the band

    RockSensor* sensor = nullptr;
};

TEST_F(SensorTest, OneRockScoresOneAndNRocksTogetherScoreNSquaredWithABonus) {
    struct Case {
        int rocks;
        int points;
        bool bonus;
        std::string msg;
    } cases[] = {{1, 1, false, "combo"}, {2, 4, true, "bonus x2"}, {3, 9, true, "bonus x3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rocks);
        TearDown();
        SetUp();
        std::vector<GameObject*> rocks;
        for (int i = 0; i < c.rocks; ++i) rocks.push_back(Drop(-4.0f + 4.0f * i));
        Fall();
        EXPECT_EQ(GlobalVars::score, c.points);
        EXPECT_EQ(DisplayBonus::display, c.bonus);
        EXPECT_EQ(DisplayBonus::msg, c.msg);
        EXPECT_EQ(sensor->count, 0);
        // In the band a rock stops counting as on the platform.
        for (GameObject* r : rocks) EXPECT_EQ(r->tag(), "Untagged");
    }
}

TEST_F(SensorTest, RocksThatEnterAfterTheScoringStartANewCount) {
    Drop(-4.0f);
    Drop(0.0f);
    Fall();
    ASSERT_EQ(GlobalVars::score, 4);
    // A later drop of one is worth one, not part of the last bonus.
    Drop(4.0f);
    Fall();
    EXPECT_EQ(GlobalVars::score, 5);
}

TEST_F(SensorTest, OnlyRocksCountAndTheBulldozerLeavingScoresNothing) {
    Drop(-4.0f, 4.0f, "Player");
    Drop(4.0f, 4.0f, "Ground");
    Fall();
    EXPECT_EQ(GlobalVars::score, 0);
    EXPECT_EQ(sensor->count, 0);
}

TEST_F(SensorTest, ARockStaggeredBehindTheFirstIsScoredTogetherOnlyIfItEnteredFirst) {
    // The second rock enters before the first falls out of the band's bottom: one drop of two.
    Drop(-4.0f, 4.0f);
    Drop(4.0f, 5.5f);
    Fall();
    EXPECT_EQ(GlobalVars::score, 4);
    // Far enough behind, the second one comes in after the first has scored.
    Drop(-4.0f, 4.0f);
    Drop(4.0f, 12.0f);
    Fall();
    EXPECT_EQ(GlobalVars::score, 4 + 1 + 1);
}

}  // namespace
}  // namespace by::test
