#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/RenderFixture.h"

namespace by::test {
namespace {

constexpr Color kBackground{0.2f, 0.2f, 0.2f};
constexpr Color kRed{0.9f, 0.1f, 0.1f};
constexpr Color kGreen{0.1f, 0.8f, 0.2f};
constexpr Color kBlue{0.1f, 0.2f, 0.9f};

// A scroll view drawn on both OpenGL APIs, on a canvas at one pixel a unit. The viewport
// spans x 40..120, y 30..90 of the 160 x 120 frame, over a grey background. Scrolled up by
// 15, its content's top is at y 105: a red picture fills the content's 200 height, a green
// band 200 wide crosses it at y 80..100, and a second mask at x 90..150, y 35..65 holds a
// blue picture larger than everything.
class ScrollClipTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine->AddSubsystem(std::make_unique<UiSystem>());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        Transform* c = &canvas->transform();
        UiBuilder::MakeImage(c, "background", Place::Fill(), nullptr, kBackground);
        ScrollRect* scroll =
            UiBuilder::MakeScrollView(c, "list", Place::At({0, 0}, {40, 30}, {80, 60}));
        RectTransform* content = scroll->content;
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 200);
        Transform* t = &content->transform();
        UiBuilder::MakeImage(t, "red", Place::Fill(), nullptr, kRed);
        UiBuilder::MakeImage(t, "green", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -5}, {200, 20}},
                             nullptr, kGreen);
        RectTransform* inner =
            UiBuilder::MakeElement(t, "inner", {{0, 1}, {0, 1}, {0, 1}, {50, -40}, {60, 30}});
        inner->gameObject().AddComponent<RectMask2D>();
        UiBuilder::MakeImage(&inner->transform(), "blue", Place::Fill(-300, -300, -300, -300),
                             nullptr, kBlue);
        content->SetAnchoredPosition({0, 15});
    }
};

TEST_P(ScrollClipTest, ContentOutsideTheViewportLeavesTheBackground) {
    Texture f = Frame();
    ASSERT_EQ(f.width(), kWidth);
    struct Probe {
        float x, y;
        Color expect;
        const char* where;
    } probes[] = {
        {80, 50, kRed, "inside"},
        {80, 85, kGreen, "the band inside"},
        {44, 85, kGreen, "the band near the viewport's left edge"},
        {116, 85, kGreen, "near the right edge"},
        {30, 85, kBackground, "the band left of the viewport"},
        {130, 85, kBackground, "the band right of it"},
        {80, 95, kBackground, "above it, where the content goes on"},
        {80, 25, kBackground, "below it"},
        {105, 50, kBlue, "both masks"},
        {135, 50, kBackground, "the inner mask only"},
        {85, 50, kRed, "the outer mask only"},
        {105, 70, kRed, "just above the inner mask"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(ColorNear(PixelAt(f, p.x, p.y), p.expect)) << p.where;
    // The viewport's edges are exact: its first and last rows and columns show the content,
    // the ones beyond do not.
    EXPECT_TRUE(ColorNear(PixelAt(f, 40, 50), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(f, 39, 50), kBackground));
    EXPECT_TRUE(ColorNear(PixelAt(f, 119, 75), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(f, 120, 75), kBackground));
    EXPECT_TRUE(ColorNear(PixelAt(f, 80, 30), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(f, 80, 29), kBackground));
    EXPECT_TRUE(ColorNear(PixelAt(f, 80, 89), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(f, 80, 90), kBackground));
}

INSTANTIATE_TEST_SUITE_P(Apis, ScrollClipTest, ::testing::Values(Api::Core, Api::Gles), ApiName);

}  // namespace
}  // namespace by::test
