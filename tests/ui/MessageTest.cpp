/*
 * Checks the short on-screen message that GameCore shows: where it stands, how its plate fits the
 * text, how it fades and when it disappears. The tests step the clock by chosen amounts and look
 * the label up by its clone name, so its age is known at every check. Sizes are compared in canvas
 * units and positions in screen pixels, with the canvas scale factor linking the two.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/ui/GameUiTest.h"
#include "world/GameCore.h"

namespace by {
namespace {

using test::GameUiTest;

class MessageTest : public GameUiTest, public ::testing::WithParamInterface<Vector2> {};

// Desktop and a wide phone: the message is the same size in canvas units on both.
TEST_P(MessageTest, AMessageStandsAboveTheMiddleOnAPlateAndFadesAway) {
    SetScreen(static_cast<int>(GetParam().x), static_cast<int>(GetParam().y));
    Step();
    core->ShowMessage("Settings reset");
    Step(1, 0.5f);
    GameObject* label = GameObject::Find("message(Clone)");
    ASSERT_NE(label, nullptr);
    GameObject* canvas = GameObject::Find("Canvas");
    EXPECT_EQ(label->transform().parent(), &canvas->transform());
    auto* rect = label->GetComponent<RectTransform>();
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 85));
    float scale = canvas->GetComponent<Canvas>()->scaleFactor();
    // A total scale equal to the canvas factor means that the label adds none of its own, so its
    // size in canvas units is the same on both screens.
    EXPECT_NEAR(label->transform().lossyScale().x, scale, 1e-4f);

    // On the screen: centred, 85 units above the middle, its plate around the text.
    Rect r = rect->screenRect();
    EXPECT_NEAR(r.center().x, GetParam().x / 2, 1.0f);
    EXPECT_NEAR(r.center().y, GetParam().y / 2 + 85 * scale, 1.0f);
    auto* text = label->GetComponent<Text>();
    Vector2 need = text->preferredSize();
    EXPECT_GT(rect->sizeDelta().x, need.x + 20);
    EXPECT_LT(rect->sizeDelta().x, need.x + 80);
    EXPECT_GT(rect->sizeDelta().y, need.y);

    // The plate fades with the text.
    auto* plate = label->GetComponent<Image>();
    // The alpha falls linearly over 3 s: after 0.5 s it is 1 - 0.5 / 3, about 0.83.
    EXPECT_NEAR(text->color.a, 1 - 0.5f / 3, 1e-3f);
    Step(1, 1.0f);  // 1.5 s of 3
    EXPECT_NEAR(text->color.a, 0.5f, 1e-3f);
    // The plate starts at an alpha of 0.92 and is scaled by the same fade, giving 0.46 at half
    // time.
    EXPECT_NEAR(plate->color.a, 0.92f * 0.5f, 1e-3f);
    Step(2, 0.75f);  // 3 s: done
    // At exactly 3 s the object still exists; the step after that removes it.
    EXPECT_NE(GameObject::Find("message(Clone)"), nullptr);
    Step(1, 0.1f);
    EXPECT_EQ(GameObject::Find("message(Clone)"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, MessageTest,
                         ::testing::Values(Vector2{1280, 720}, Vector2{2400, 1080}),
                         [](const ::testing::TestParamInfo<Vector2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

TEST_F(GameUiTest, ALongMessageWrapsOnATallerPlateNoWiderThanItsLimit) {
    Step();
    core->ShowMessage(std::string(
        "This is a much longer message than usual, the kind a character says when the player "
        "walks up to talk, and it goes on"));
    Step();
    GameObject* label = GameObject::Find("message(Clone)");
    ASSERT_NE(label, nullptr);
    auto* rect = label->GetComponent<RectTransform>();
    EXPECT_LE(rect->sizeDelta().x, 1000.0f);
    EXPECT_GT(rect->sizeDelta().y, 2 * label->GetComponent<Text>()->fontSize);
}

}  // namespace
}  // namespace by
