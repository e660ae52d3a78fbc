/*
 * Runs animators on UI graphics in fixed time steps and compares the resulting colour and scale
 * with values worked out by hand. Each test puts a graphic under the fixture's canvas, adds an
 * Animator to the graphic's own object and steps frames. It then reads the component, and in some
 * tests also the quads that Draw2D holds after the last frame. Expected values follow from the
 * number of frames stepped, so adding or removing a step shifts every later value in that test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipBuilder.h"
#include "platform/anim/ControllerBuilder.h"
#include "platform/anim/LabelPop.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

// Frames of 1/16 s, exact in binary.
constexpr float kDt = 0.0625f;

class AnimatedGraphicTest : public test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::MakeCanvas("Canvas");
    }
    void Frames(int n = 1) { Step(n, kDt); }

    // Horizontal extent over all corners of all quads, so a text of several quads is measured as
    // one. An empty list leaves the start values in place and gives about -2e9, not zero.
    static float Width(const std::vector<Quad2D>& quads) {
        float x0 = 1e9f, x1 = -1e9f;
        for (const Quad2D& q : quads)
            for (const Vector2& c : q.corners) {
                x0 = std::min(x0, c.x);
                x1 = std::max(x1, c.x);
            }
        return x1 - x0;
    }

    GameObject* canvas = nullptr;
};

TEST_F(AnimatedGraphicTest, ColourTrackOnAnImageReachesItsDrawnQuad) {
    Image* badge = Box(&canvas->transform(), "badge", Place::At({0.5f, 0.5f}, {0, 0}, {80, 80}));
    AnimatorControllerBuilder b;
    b.State("Flash", ClipBuilder("flash")
                         .Tint("", {{0.0f, Color::red()}, {0.5f, Color{0, 0, 1, 0.5f}}})
                         .Build());
    badge->gameObject().AddComponent<Animator>(b.Build());
    // Red to (0, 0, 1, 0.5) at half weight gives (0.5, 0, 0.5, 0.75).
    Frames(4);  // 0.25 s: half way
    EXPECT_EQ(badge->color, Color(0.5f, 0, 0.5f, 0.75f));
    // Exactly one quad must be there, so that index 0 below is surely the badge's.
    ASSERT_EQ(Draw2D::Quads().size(), 1u);
    EXPECT_EQ(Draw2D::Quads()[0].color, Color(0.5f, 0, 0.5f, 0.75f));
}

// An opacity track leaves the hue to game code.
TEST_F(AnimatedGraphicTest, AlphaTrackKeepsTheColourGameCodeSets) {
    Image* badge = Box(&canvas->transform(), "badge", Place::At({0.5f, 0.5f}, {0, 0}, {80, 80}));
    AnimatorControllerBuilder b;
    b.State("Fade", ClipBuilder("fade").Alpha("", {{0.0f, 1.0f}, {1.0f, 0.0f}}).Build());
    badge->gameObject().AddComponent<Animator>(b.Build());
    Frames(2);
    // Green has alpha 1, so the 0.75 expected at 0.25 s shows that the track writes opacity again
    // after this assignment.
    badge->color = Color::green();
    Frames(2);
    EXPECT_EQ(badge->color, Color(0, 1, 0, 0.75f));
}

TEST_F(AnimatedGraphicTest, LabelPopsOnStartAtWorkedTimes) {
    Text* label = UiBuilder::MakeText(&canvas->transform(), "bonus",
                                      Place::At({0.5f, 0.5f}, {0, 0}, {300, 60}), "+100", 40);
    label->color = Color::yellow();
    auto* pop = label->gameObject().AddComponent<Animator>(LabelPop::Controller());
    // Without a trigger the label stays hidden, however many frames pass.
    Frames(3);
    EXPECT_EQ(pop->currentState(), "Hidden");
    EXPECT_EQ(label->transform().localScale(), Vector3::zero());
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);

    pop->SetTrigger(LabelPop::kTrigger);
    struct Worked {
        float scale;
        float alpha;
    };
    // Scale 0 -> 1.2 by 0.25 s -> 1 by 0.4 s; opacity 0 -> 1 by 0.2 s.
    const std::vector<Worked> worked = {
        {0.3f, 0.3125f},
        {0.6f, 0.625f},
        {0.9f, 0.9375f},
        {1.2f, 1.0f},
        {1.2f - 0.2f * 0.0625f / 0.15f, 1.0f},
        {1.2f - 0.2f * 0.125f / 0.15f, 1.0f},
        {1.0f, 1.0f},
    };
    float widthAtFull = 0.0f;
    // Entry f is the state at (f + 1) / 16 s, since the frame that takes the trigger already
    // advances the pop: the first gives 1.2 * 0.0625 / 0.25 = 0.3. The seventh, at 0.4375 s, is
    // past the last scale key but still in "Pop".
    for (size_t f = 0; f < worked.size(); ++f) {
        Frames(1);
        EXPECT_EQ(pop->currentState(), "Pop");
        EXPECT_NEAR(label->transform().localScale().x, worked[f].scale, 1e-5f) << "frame " << f;
        EXPECT_NEAR(label->color.a, worked[f].alpha, 1e-5f) << "frame " << f;
        ASSERT_FALSE(Draw2D::Quads().empty());
        EXPECT_NEAR(Draw2D::Quads()[0].color.a, worked[f].alpha, 1e-5f);
        // Frame 3 ends at 0.25 s, the peak scale of 1.2; the width is compared with the resting
        // one below.
        if (f == 3) widthAtFull = Width(Draw2D::Quads());
    }
    EXPECT_NEAR(label->color.r, Color::yellow().r, 1e-6f);  // the hue is the label's own
    Frames(1);
    EXPECT_EQ(pop->currentState(), "Shown");
    EXPECT_EQ(label->transform().localScale(), Vector3::one());
    EXPECT_FLOAT_EQ(label->color.a, 1.0f);
    EXPECT_NEAR(widthAtFull / Width(Draw2D::Quads()), 1.2f, 0.03f);

    // Each start pops it again, from the beginning, even half way through a pop.
    pop->SetTrigger(LabelPop::kTrigger);
    Frames(3);
    pop->SetTrigger(LabelPop::kTrigger);
    Frames(1);
    EXPECT_EQ(pop->currentState(), "Pop");
    // A pop that ran on would be at 1.2 in its fourth frame; 0.3 is the first frame's value.
    EXPECT_NEAR(label->transform().localScale().x, 0.3f, 1e-5f);
}

// The record message shows while the game is paused.
TEST_F(AnimatedGraphicTest, PopOnUnscaledTimeRunsWhilePaused) {
    for (auto mode : {Animator::UpdateMode::GameTime, Animator::UpdateMode::UnscaledTime}) {
        Image* badge =
            Box(&canvas->transform(), "record", Place::At({0.5f, 0.5f}, {0, 0}, {80, 80}));
        auto* pop = badge->gameObject().AddComponent<Animator>(LabelPop::Controller());
        pop->updateMode = mode;
        Time::timeScale = 0.0f;
        pop->SetTrigger(LabelPop::kTrigger);
        Frames(4);
        // Four unscaled frames reach the peak at 0.25 s, while on game time the scale stays at 0.
        float expected = mode == Animator::UpdateMode::UnscaledTime ? 1.2f : 0.0f;
        EXPECT_NEAR(badge->transform().localScale().x, expected, 1e-5f);
        // The time scale is static, so it would carry over into later tests if left at 0.
        Time::timeScale = 1.0f;
        Destroy(&badge->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace by
