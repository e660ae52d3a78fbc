#include <gtest/gtest.h>

#include <cmath>

#include "arcade/SteeringWheel.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/ArcadeFixture.h"

namespace by::test {
namespace {

TEST(WheelBearing, IsTheAngleFromThePointerToTheCentreInZeroToThreeSixty) {
    struct Case {
        Vector2 from, to;
        float degrees;
    } cases[] = {{{0, 0}, {1, 0}, 360.0f},  // 0 becomes 360
                 {{0, 0}, {0, 1}, 90.0f},   {{0, 0}, {-1, 0}, 180.0f}, {{0, 0}, {0, -1}, 270.0f},
                 {{0, 0}, {1, -1}, 315.0f}, {{5, 5}, {6, 6}, 45.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(SteeringWheel::PointPairToBearingDegrees(c.from, c.to), c.degrees, 1e-3f)
            << c.to.x << " " << c.to.y;
}

// A wheel in the middle of the screen, turned by the mouse as a finger turns it.
class WheelTest : public ArcadeTest {
  protected:
    void SetUp() override {
        ArcadeTest::SetUp();
        GameObject* canvas = UiBuilder::MakeCanvas("canvas");
        canvas->GetComponent<Canvas>()->constantScaleFactor = 1.0f;
        Image* img = UiBuilder::MakeImage(&canvas->transform(), "wheel",
                                          Place::At({0.5f, 0.5f}, {}, {300, 300}), nullptr);
        wheel = img->gameObject().AddComponent<SteeringWheel>();
        Step();
        centre = CentreOf("wheel");
    }
    // The pointer at this bearing from the centre (the bearing of the wheel seen from it is
    // the opposite one), 100 pixels out.
    Vector2 At(float degrees) const {
        float r = degrees * 3.14159265f / 180.0f;
        return {centre.x + 100 * std::cos(r), centre.y + 100 * std::sin(r)};
    }
    void Press(float degrees) {
        Input::InjectMouseMove(At(degrees));
        Step();
        Input::InjectMouseButton(0, true);
        Step();
    }
    // Round the centre in steps of 10 degrees; positive is counter-clockwise.
    void Turn(float from, float by) {
        int steps = static_cast<int>(std::fabs(by) / 10.0f);
        for (int i = 1; i <= steps; ++i) {
            Input::InjectMouseMove(At(from + (by > 0 ? 10.0f : -10.0f) * i));
            Step();
        }
    }
    void Release() {
        Input::InjectMouseButton(0, false);
        Step();
    }
    float ShownTurn() const { return wheel->transform().localEulerAngles().z; }

    SteeringWheel* wheel = nullptr;
    Vector2 centre;
};

TEST_F(WheelTest, HalfATurnCounterClockwiseSteersHalfLeftAndComesBackAtItsSpeed) {
    Press(-90);
    Turn(-90, 180);
    EXPECT_NEAR(wheel->total_angle, 180.0f, 1e-2f);
    EXPECT_NEAR(wheel->lerp_angle, 0.5f, 1e-4f);
    EXPECT_NEAR(ShownTurn(), 180.0f, 1e-2f);
    Release();  // one frame of return already
    float after = wheel->total_angle;
    EXPECT_NEAR(after, 180.0f - 300.0f / 60.0f, 1e-2f);
    Step(30);
    EXPECT_NEAR(wheel->total_angle, after - 150.0f, 1e-2f);
    Step(10);
    // Stops exactly at the middle, not past it.
    EXPECT_EQ(wheel->total_angle, 0.0f);
    EXPECT_EQ(wheel->lerp_angle, 0.0f);
}

TEST_F(WheelTest, DraggingAcrossTheSeamOfTheBearingDoesNotJump) {
    // The pointer at 160 degrees from the centre sees the centre at a bearing of about 340;
    // turning on past 180 crosses the 360/0 seam.
    Press(150);
    Turn(150, 60);
    EXPECT_NEAR(wheel->total_angle, 50.0f, 1e-2f);  // the step over the seam is skipped
    Turn(210, -60);
    // Back the same way: again the seam's step is skipped, and the wheel is straight again.
    EXPECT_NEAR(wheel->total_angle, 0.0f, 1e-2f);
}

TEST_F(WheelTest, TheTurnStaysWithinTheMaximumEitherWay) {
    wheel->max_angle = 90.0f;
    Press(0);
    Turn(0, 150);
    EXPECT_LT(wheel->total_angle, 90.0f);
    EXPECT_GE(wheel->total_angle, 80.0f);
    Turn(150, -330);
    EXPECT_GT(wheel->total_angle, -90.0f);
    EXPECT_LE(wheel->total_angle, -80.0f);
    EXPECT_NEAR(wheel->lerp_angle, wheel->total_angle / 90.0f, 1e-5f);
}

}  // namespace
}  // namespace by::test
