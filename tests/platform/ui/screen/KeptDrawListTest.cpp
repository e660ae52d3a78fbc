#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/RenderFixture.h"

namespace by::test {
namespace {

constexpr Color kBackground{0.2f, 0.2f, 0.2f};
constexpr Color kRed{0.9f, 0.1f, 0.1f};
constexpr Color kGreen{0.1f, 0.8f, 0.2f};
constexpr Color kBlue{0.1f, 0.2f, 0.9f};

// The interface keeps its quads while nothing on it changes. What the window shows after
// quiet frames must follow a change at once: a picture recoloured in place, one shown, one
// moved. On a canvas at one pixel a unit: the red picture at x 20..60, the blue one (hidden
// at first) at x 100..140, both at y 40..80, over a grey background.
class KeptDrawListTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine->AddSubsystem(std::make_unique<UiSystem>());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        Transform* c = &canvas->transform();
        UiBuilder::MakeImage(c, "background", Place::Fill(), nullptr, kBackground);
        red = UiBuilder::MakeImage(c, "red", Place::At({0, 0}, {40, 60}, {40, 40}), nullptr, kRed);
        blue =
            UiBuilder::MakeImage(c, "blue", Place::At({0, 0}, {120, 60}, {40, 40}), nullptr, kBlue);
        blue->gameObject().SetActive(false);
    }
    Image* red = nullptr;
    Image* blue = nullptr;
};

TEST_P(KeptDrawListTest, TheWindowShowsAChangeInTheFrameAfterQuietOnes) {
    Frame();
    Frame();
    Texture quiet = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(quiet, 40, 60), kRed));
    EXPECT_TRUE(ColorNear(PixelAt(quiet, 120, 60), kBackground));

    red->color = kGreen;
    blue->gameObject().SetActive(true);
    Texture changed = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(changed, 40, 60), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(changed, 120, 60), kBlue));

    Frame();
    red->rectTransform()->SetAnchoredPosition({40, 20});
    Texture moved = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(moved, 40, 60), kBackground));
    EXPECT_TRUE(ColorNear(PixelAt(moved, 40, 20), kGreen));
    EXPECT_TRUE(ColorNear(PixelAt(moved, 120, 60), kBlue));
}

INSTANTIATE_TEST_SUITE_P(Apis, KeptDrawListTest, ::testing::Values(Api::Core, Api::Gles), ApiName);

}  // namespace
}  // namespace by::test
