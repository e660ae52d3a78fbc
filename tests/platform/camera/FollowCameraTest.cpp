#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/FollowCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A target to follow and a camera following it, in an engine with the physics world.
class FollowCameraTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem(std::make_unique<PhysicsWorld>());
        target = MakeTarget("target");
        follow = MakeCamera(target);
    }

    static Transform* MakeTarget(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        // The target's own body: the look-at point is inside it.
        go->AddComponent<BoxCollider>()->size = {1, 2, 1};
        go->GetComponent<BoxCollider>()->center = {0, 1, 0};
        return &go->transform();
    }
    static FollowCamera* MakeCamera(Transform* t) {
        GameObject* go = GameObject::Create("camera");
        go->AddComponent<Camera>();
        auto* f = go->AddComponent<FollowCamera>();
        f->target = t;
        f->distance = 6.0f;
        f->height = 2.5f;
        f->lookAtOffset = {0, 1, 0};
        return f;
    }
    static GameObject* Wall(Vector3 centre, Vector3 size, bool trigger = false,
                            Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("wall", parent);
        go->transform().SetPosition(centre);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    Vector3 Cam() const { return follow->transform().position(); }
    // Where the camera rests for the target as it stands.
    Vector3 Behind(float distance, float height) const {
        return target->position() +
               Quaternion::Euler(0, target->eulerAngles().y, 0) * Vector3(0, height, -distance);
    }
    static void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, tol) << what;
        EXPECT_NEAR(a.y, b.y, tol) << what;
        EXPECT_NEAR(a.z, b.z, tol) << what;
    }

    Transform* target = nullptr;
    FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, RestsBehindAtDistanceAndHeightLookingAtTheTarget) {
    target->SetPosition({3, 0, 5});
    target->SetEulerAngles({0, 90, 0});  // heading +x
    Step(240, kDt);
    ExpectNear(Cam(), Vector3(-3, 2.5f, 5), 1e-3f, "behind along -x");
    Vector3 look = target->position() + Vector3(0, 1, 0);
    EXPECT_NEAR(Vector3::Angle(follow->transform().forward(), look - Cam()), 0.0f, 0.05f);
}

// The rig glides after a jump of the target by exponential smoothing: the same gap is left
// after the same time at any frame rate, and after one time constant all but 1/e is closed.
TEST_F(FollowCameraTest, SmoothingDoesNotDependOnTheFrameRate) {
    // Nothing else in the way of the casts.
    Destroy(&follow->gameObject());
    Destroy(&target->gameObject());
    std::vector<Vector3> after;
    for (int fps : {120, 60, 20}) {
        Transform* t = MakeTarget("moving");
        FollowCamera* f = MakeCamera(t);
        f->positionSmoothTime = 0.3f;
        Step(1, 1.0f / static_cast<float>(fps));
        t->SetPosition({0, 0, 10});
        Step(static_cast<int>(std::lround(0.3 * fps)), 1.0f / static_cast<float>(fps));
        after.push_back(f->transform().position());
        Destroy(&t->gameObject());
        Destroy(&f->gameObject());
        Step(1, 1.0f / static_cast<float>(fps));
    }
    // The camera stood at z -6 behind the target at 0; its goal moved to 4.
    float expected = 4.0f - 10.0f * std::exp(-1.0f);
    for (const Vector3& p : after) EXPECT_NEAR(p.z, expected, 1e-3f);
}

TEST_F(FollowCameraTest, DistanceAndHeightAreReadEveryFrame) {
    Step(10, kDt);
    follow->distance = 3.5f;
    follow->height = 1.0f;
    Step(1, kDt);
    ExpectNear(Cam(), Behind(3.5f, 1.0f), 1e-4f, "new distance");
    follow->distance = 9.0f;
    Step(1, kDt);
    ExpectNear(Cam(), Behind(9.0f, 1.0f), 1e-4f, "longer again");
}

// A turning target is orbited, never cut across: the camera keeps its distance all the way.
TEST_F(FollowCameraTest, FollowsTheHeadingRoundTheTarget) {
    Step(10, kDt);
    target->SetEulerAngles({0, 170, 0});
    for (int f = 0; f < 180; ++f) {
        Step(1, kDt);
        Vector3 flat = Cam() - target->position();
        flat.y = 0;
        ASSERT_NEAR(flat.magnitude(), 6.0f, 1e-3f) << "frame " << f;
    }
    ExpectNear(Cam(), Behind(6.0f, 2.5f), 2e-3f, "behind the new heading");
}

// A wall between target and camera pulls the camera in front of it; triggers and the
// target's own parts are no wall.
TEST_F(FollowCameraTest, PullsInFrontOfAWall) {
    struct Case {
        std::string what;
        bool trigger;
        bool targetsOwn;
        bool pulled;
    };
    const std::vector<Case> cases = {
        {"solid wall", false, false, true},
        {"trigger", true, false, false},
        {"the target's own part", false, true, false},
    };
    // Wall face at z -2.9; the sphere of 0.3 stops with its centre 0.3 before it, on the
    // line from the look-at point (0, 1, 0) to the wanted place (0, 2.5, -6).
    const Vector3 toWanted = Vector3(0, 1.5f, -6).normalized();
    const float reach = 2.6f / -toWanted.z;
    for (const Case& c : cases) {
        GameObject* wall =
            Wall({0, 2, -3}, {10, 10, 0.2f}, c.trigger, c.targetsOwn ? target : nullptr);
        Step(2, kDt);
        if (c.pulled) {
            EXPECT_NEAR(follow->shownDistance(), reach, 2e-3f) << c.what;
            ExpectNear(Cam(), Vector3(0, 1, 0) + toWanted * reach, 2e-3f, c.what);
            EXPECT_GT(Cam().z, -2.9f + 0.29f) << c.what;
        } else {
            ExpectNear(Cam(), Behind(6.0f, 2.5f), 1e-4f, c.what);
        }
        Destroy(wall);
        Step(300, kDt);
    }
}

// Moving back out once the wall is gone is smoothed; a wall met on the way pulls in at once.
TEST_F(FollowCameraTest, EasesBackOutOnceTheWayIsClear) {
    GameObject* wall = Wall({0, 2, -3}, {10, 10, 0.2f});
    Step(2, kDt);
    float pulledIn = follow->shownDistance();
    float free = Vector3(0, 1.5f, -6).magnitude();
    Destroy(wall);
    Step(1, kDt);
    Step(1, kDt);
    EXPECT_GT(follow->shownDistance(), pulledIn);
    EXPECT_LT(follow->shownDistance(), free - 0.5f);
    Step(120, kDt);
    EXPECT_NEAR(follow->shownDistance(), free, 1e-3f);

    Wall({0, 2, -4}, {10, 10, 0.2f});
    Step(1, kDt);
    EXPECT_LT(Cam().z, -3.9f + 0.3f + 1e-3f);
    EXPECT_GT(Cam().z, -3.9f);
}

}  // namespace
}  // namespace by
