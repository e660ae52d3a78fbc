#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace by::test {
namespace {

// Writes "enter <name>" and "exit <name>" for every trigger message, with the other
// collider's object name.
class TriggerLog : public Component {
  public:
    std::vector<std::string> lines;
    bool destroyOtherOnEnter = false;
    void OnTriggerEnter(Collider& other) override {
        lines.push_back("enter " + other.gameObject().name());
        if (destroyOtherOnEnter) DestroyImmediate(&other.gameObject());
    }
    void OnTriggerExit(Collider& other) override {
        lines.push_back("exit " + other.gameObject().name());
    }
};

using Lines = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
  protected:
    // A flat sensor box two units below the drop point, big enough that nothing misses it.
    void SetUp() override {
        PhysicsTest::SetUp();
        sensor = MakeBox({0, 5, 0}, {4, 1, 4}, true);
        sensor->SetName("sensor");
        onSensor = sensor->AddComponent<TriggerLog>();
    }
    GameObject* sensor = nullptr;
    TriggerLog* onSensor = nullptr;
};

TEST_F(TriggerTest, BodyFallingThroughEntersAndExitsOnceOnBothSides) {
    GameObject* rock = MakeBody({0, 8, 0}, {1, 1, 1});
    rock->SetName("rock");
    auto* onRock = rock->AddComponent<TriggerLog>();
    // It meets the sensor after falling 2 (32 steps) and leaves it after 4 (45 steps).
    StepFixed(40);
    EXPECT_EQ(onSensor->lines, Lines{"enter rock"});
    StepFixed(60);  // well below by now, still falling
    EXPECT_LT(rock->transform().position().y, 0.0f);
    EXPECT_EQ(onSensor->lines, (Lines{"enter rock", "exit rock"}));
    EXPECT_EQ(onRock->lines, (Lines{"enter sensor", "exit sensor"}));
}

TEST_F(TriggerTest, TriggersBlockNothing) {
    GameObject* rock = MakeBody({0, 8, 0}, {1, 1, 1});
    StepFixed(60);
    EXPECT_LT(rock->transform().position().y, 4.0f);
}

TEST_F(TriggerTest, ScenerySilentWithoutABodyOrController) {
    // A fixed collider moved through the sensor by its transform, and another trigger
    // overlapping it: neither side can move on its own, so nobody is told.
    GameObject* slab = MakeBox({-6, 5, 0}, {1, 1, 1});
    GameObject* other = MakeBox({1, 5, 0}, {1, 1, 1}, true);
    auto* onSlab = slab->AddComponent<TriggerLog>();
    auto* onOther = other->AddComponent<TriggerLog>();
    for (int i = 0; i < 60; ++i) {
        slab->transform().Translate({0.2f, 0, 0}, Space::World);
        StepFixed();
    }
    EXPECT_TRUE(onSensor->lines.empty());
    EXPECT_TRUE(onSlab->lines.empty());
    EXPECT_TRUE(onOther->lines.empty());
}

TEST_F(TriggerTest, TriggerCarriedByABodyTellsTheBodysObject) {
    // A falling body with a solid core and a wide trigger shell on a child object passes a
    // fixed post beside its path.
    GameObject* probe = GameObject::Create("probe");
    probe->transform().SetPosition({10, 8, 0});
    probe->AddComponent<Rigidbody>();
    probe->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* onProbe = probe->AddComponent<TriggerLog>();
    GameObject* shell = GameObject::Create("shell", &probe->transform());
    auto* wide = shell->AddComponent<SphereCollider>();
    wide->radius = 2.0f;
    wide->isTrigger = true;
    GameObject* post = MakeBox({11.5f, 4, 0}, {0.5f, 0.5f, 0.5f});
    post->SetName("post");
    auto* onPost = post->AddComponent<TriggerLog>();
    StepFixed(120);
    EXPECT_EQ(onProbe->lines, (Lines{"enter post", "exit post"}));
    EXPECT_EQ(onPost->lines, (Lines{"enter shell", "exit shell"}));
}

TEST_F(TriggerTest, DestroyingTheOtherSideInTheCallbackIsSafe) {
    onSensor->destroyOtherOnEnter = true;
    GameObject* rock = MakeBody({0, 8, 0}, {1, 1, 1});
    rock->SetName("rock");
    rock->AddComponent<TriggerLog>();
    StepFixed(100);
    EXPECT_EQ(onSensor->lines, Lines{"enter rock"});
    EXPECT_EQ(world->bodyCount(), 0);
}

TEST_F(TriggerTest, SwitchingOffInsideSaysNothingAndOnAgainEntersAgain) {
    GameObject* rock = MakeBody({0, 5, 0}, {1, 1, 1});
    rock->SetName("rock");
    rock->GetComponent<Rigidbody>()->useGravity = false;
    StepFixed(2);
    EXPECT_EQ(onSensor->lines, Lines{"enter rock"});
    rock->GetComponent<BoxCollider>()->SetEnabled(false);
    StepFixed(2);
    rock->GetComponent<BoxCollider>()->SetEnabled(true);
    StepFixed(2);
    EXPECT_EQ(onSensor->lines, (Lines{"enter rock", "enter rock"}));
}

}  // namespace
}  // namespace by::test
