/*
 * Checks how a Camera maps between screen and world, and how Camera::main picks one camera. The
 * fixture sets the screen size and makes one tagged camera with a known field of view, so ray
 * directions can be worked out by hand and compared. WorldToScreenPoint and ScreenToWorldPoint are
 * checked against known points and against each other. The last tests change tags, depths and
 * lifetimes and ask for the main camera after each step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

// 1280 x 720 (aspect 16:9) and a vertical field of view of 60 degrees: tan(30) = 0.57735,
// so the left and right edges lie at x = -+0.57735 * 16 / 9 = -+1.02640 for z = 1.
class ScreenRayTest : public test::EngineTest {
  protected:
    void SetUp() override {
        // The base class sets up first, before any object is created.
        EngineTest::SetUp();
        Screen::width = 1280;
        Screen::height = 720;
        GameObject* go = GameObject::Create("cam");
        go->SetTag("MainCamera");
        cam = go->AddComponent<Camera>();
        cam->fieldOfView = 60.0f;
        // The ray test below expects this distance as the depth of the ray's origin.
        cam->nearClipPlane = 0.5f;
    }
    // Not owned here: the camera belongs to its game object, so the pointer must not be used once
    // that object is destroyed.
    Camera* cam = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct RayCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    Vector2 screen;
    Vector3 direction;
};

// Adds parameters to the existing fixture, so the table-driven test and the plain ones share the
// same SetUp.
class ScreenRayCaseTest : public ScreenRayTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(ScreenRayCaseTest, GivesTheWorkedDirection) {
    const RayCase& c = GetParam();
    cam->transform().SetPosition(c.position);
    cam->transform().SetEulerAngles(c.euler);
    Ray r = cam->ScreenPointToRay({c.screen.x, c.screen.y, 0});
    ExpectNear(r.direction, c.direction);
    // The ray starts where it crosses the near plane.
    Vector3 local = Quaternion::Inverse(cam->transform().rotation()) * (r.origin - c.position);
    // Undoing the camera's rotation gives the origin in camera space, where z is the distance
    // along its forward. It is 0.5 for edge rays as well: the left edge ray starts at (-0.5132, 0,
    // 0.5), since the near plane is flat.
    EXPECT_NEAR(local.z, 0.5f, 1e-4f);
    EXPECT_EQ(Camera::main(), cam);
}

// A point's offset from the centre is scaled to the edge values and normalised: the bottom left
// corner is (-1.02640, -0.57735, 1) divided by its length 1.54493. A yaw of 90 turns local (x, z)
// into (z, -x), which swaps the two figures of the left edge, and a positive pitch looks down.
INSTANTIATE_TEST_SUITE_P(
    Points, ScreenRayCaseTest,
    ::testing::Values(
        RayCase{"CentreIsForward", {0, 0, 0}, {0, 0, 0}, {640, 360}, {0, 0, 1}},
        // (-1.02640, 0, 1) normalised.
        RayCase{
            "LeftEdgeAtTheFieldOfView", {0, 0, 0}, {0, 0, 0}, {0, 360}, {-0.71626f, 0, 0.69784f}},
        RayCase{"RightEdge", {0, 0, 0}, {0, 0, 0}, {1280, 360}, {0.71626f, 0, 0.69784f}},
        // Screen y grows upward: the top edge looks 30 degrees up.
        RayCase{"TopEdgeLooksUp", {0, 0, 0}, {0, 0, 0}, {640, 720}, {0, 0.5f, 0.86603f}},
        RayCase{"BottomLeftCorner", {0, 0, 0}, {0, 0, 0}, {0, 0}, {-0.66436f, -0.37370f, 0.64728f}},
        RayCase{"TurnedRightCentreIsItsForward", {3, 4, 5}, {0, 90, 0}, {640, 360}, {1, 0, 0}},
        RayCase{"TurnedRightLeftEdge", {3, 4, 5}, {0, 90, 0}, {0, 360}, {0.69784f, 0, 0.71626f}},
        RayCase{"PitchedDownCentre", {0, 10, 0}, {90, 0, 0}, {640, 360}, {0, -1, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScreenRayTest, WorldToScreenIsTheReverse) {
    // A point 10 ahead lands in the centre; one on the left edge of the view at the left edge.
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
    // The z of a screen point is the distance ahead of the camera in world units, not a value from
    // 0 to 1.
    ExpectNear(centre, {640, 360, 10}, 1e-3f);
    // At a distance of 10 the edges lie ten times as far out as at 1: 1.02640 * 10 to the side and
    // 0.57735 * 10 up.
    Vector3 left = cam->WorldToScreenPoint({-10.2640f, 0, 10});
    ExpectNear(left, {0, 360, 10}, 0.05f);
    Vector3 top = cam->WorldToScreenPoint({0, 5.7735f, 10});
    ExpectNear(top, {640, 720, 10}, 0.05f);

    cam->transform().SetPosition({2, 1, -4});
    cam->transform().SetEulerAngles({20, 135, 0});
    // With the camera moved and turned, going to the world and back must return the same pixel and
    // depth. The depths lie beyond the near plane at 0.5.
    for (Vector3 sp : {Vector3(100, 650, 3), Vector3(1200, 30, 40), Vector3(640, 360, 0.7f)}) {
        Vector3 world = cam->ScreenToWorldPoint(sp);
        ExpectNear(cam->WorldToScreenPoint(world), sp, 0.02f);
    }
}

TEST_F(ScreenRayTest, MainCameraNeedsTheTagAndAnEnabledCamera) {
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Switched on again first, so that the missing tag alone accounts for the second null.
    cam->SetEnabled(true);
    cam->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

// The choice among several: the lowest depth, of equal depths the first in the scene; cameras
// of copies count, cameras going or gone do not.
TEST_F(ScreenRayTest, TheMainCameraIsTheLowestDepthThenTheFirstInTheScene) {
    // Cameras made here come after cam in the scene, which was created in SetUp, so cam wins a
    // tie.
    auto add = [](const char* name, int depth) {
        GameObject* go = GameObject::Create(name);
        go->SetTag("MainCamera");
        Camera* c = go->AddComponent<Camera>();
        c->depth = depth;
        return c;
    };
    Camera* later = add("later", 0);
    EXPECT_EQ(Camera::main(), cam);
    Camera* lower = add("lower", -1);
    EXPECT_EQ(Camera::main(), lower);
    // Level with the others again, it loses to cam by its place in the scene.
    lower->depth = 0;
    EXPECT_EQ(Camera::main(), cam);
    // Destroy only marks the object, which goes away during the Step below, yet its camera must
    // stop counting at once. From here on cam is not used again.
    Destroy(&cam->gameObject());
    EXPECT_EQ(Camera::main(), later) << "an object being destroyed has no main camera";
    Step(1);
    EXPECT_EQ(Camera::main(), later);
    DestroyImmediate(&later->gameObject());
    DestroyImmediate(&lower->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* original = add("original", 3);
    GameObject* copy = Instantiate(original->gameObject());
    // The copy brings the tag with it, so the lower depth is enough to put it ahead of the
    // original's 3.
    copy->GetComponent<Camera>()->depth = 2;
    EXPECT_EQ(Camera::main(), copy->GetComponent<Camera>());
    // An inactive object's camera does not count, although its depth is still the lowest.
    copy->SetActive(false);
    EXPECT_EQ(Camera::main(), original);
}

}  // namespace
}  // namespace by
