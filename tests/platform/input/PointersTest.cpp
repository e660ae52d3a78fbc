/*
 * Checks how injected touches and mouse moves become per-frame state. Injections gather until
 * Step, which works out positions, phases and movement for that frame; the next Step starts the
 * movement again from zero.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

using PointersTest = test::EngineTest;

// Finds a finger by its id, since its place in the list may change as others lift. Gives null once
// the finger is gone; the tests look it up anew after each Step.
const Touch* Finger(int id) {
    for (const Touch& t : Input::touches())
        if (t.fingerId == id) return &t;
    return nullptr;
}

TEST_F(PointersTest, TwoFingersAreHeldAtOnceEachWithItsOwnMovement) {
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    Input::InjectTouch(1, TouchPhase::Began, {900, 200});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Finger(1)->position, Vector2(900, 200));

    // Only the second finger moves, twice within the frame: its movement adds up.
    Input::InjectTouch(1, TouchPhase::Moved, {910, 204});
    Input::InjectTouch(1, TouchPhase::Moved, {920, 210});
    Step();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Finger(0)->deltaPosition, Vector2(0, 0));
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Moved);
    // Measured from last frame's (900, 200) to (920, 210), not from the position between.
    EXPECT_EQ(Finger(1)->deltaPosition, Vector2(20, 10));

    Input::InjectTouch(0, TouchPhase::Ended, {100, 100});
    Step();
    // A lifted finger stays listed for one frame as Ended, so the game can see it go, and the next
    // Step drops it.
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(1)->deltaPosition, Vector2(0, 0));
    Step();
    EXPECT_EQ(Finger(0), nullptr);
    ASSERT_NE(Finger(1), nullptr);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Stationary);
}

TEST_F(PointersTest, MousePositionAndMovementPerFrame) {
    EXPECT_FALSE(Input::mousePresent());
    Input::InjectMouseMove({300, 200});
    Step();
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_EQ(Input::mousePosition(), Vector3(300, 200, 0));
    // The first position seen is no movement.
    EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));
    Input::InjectMouseMove({310, 190});
    Input::InjectMouseMove({330, 185});
    Step();
    // 330 - 300 and 185 - 200: both moves of the frame together.
    EXPECT_EQ(Input::mouseDelta(), Vector2(30, -15));
    Step();
    EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));
    // While locked, relative motion moves nothing on screen but still counts.
    Input::SetCursorLocked(true);
    Input::InjectMouseMotion({-4, 6});
    Step();
    EXPECT_EQ(Input::mouseDelta(), Vector2(-4, 6));
    // The position stays where the lock found it.
    EXPECT_EQ(Input::mousePosition(), Vector3(330, 185, 0));
    EXPECT_FALSE(Input::cursorVisible());
}

}  // namespace
}  // namespace by
