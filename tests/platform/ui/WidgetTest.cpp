#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

using test::UiTest;

class WidgetTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::MakeCanvas("Canvas");
    }
    void Tap(Vector2 p) {
        FingerDown(0, p);
        FingerUp(0, p);
    }
    GameObject* canvas = nullptr;
};

TEST_F(WidgetTest, ButtonListenersAddedAtRunTimeAndClickableOrNot) {
    Button* b = UiBuilder::MakeButton(&canvas->transform(), "yes",
                                      Place::At({0, 0}, {100, 100}, {200, 80}), "Yes");
    std::vector<std::string> calls;
    int first = b->onClick.AddListener([&] { calls.push_back("first"); });
    b->onClick.AddListener([&] { calls.push_back("second"); });
    Tap({150, 140});
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "second"));

    b->onClick.RemoveListener(first);
    b->interactable = false;
    Tap({150, 140});
    EXPECT_EQ(calls.size(), 2u);
    b->interactable = true;
    Tap({150, 140});
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "second", "second"));

    // A canvas group that is not interactable disables every button below it.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Tap({150, 140});
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(WidgetTest, AListenerMayDestroyItsButtonOrAddListeners) {
    Button* b = UiBuilder::MakeButton(&canvas->transform(), "close",
                                      Place::At({0, 0}, {100, 100}, {200, 80}), "", Icon::Close);
    int added = 0;
    b->onClick.AddListener([&] {
        b->onClick.AddListener([&] { ++added; });  // runs from the next click on
        Destroy(&b->gameObject());
    });
    Tap({150, 140});
    EXPECT_EQ(added, 0);
    EXPECT_EQ(GameObject::Find("close"), nullptr);
}

TEST_F(WidgetTest, ButtonLooksFollowPressAndDisabledStates) {
    Button* b = UiBuilder::MakeButton(&canvas->transform(), "b",
                                      Place::At({0, 0}, {100, 100}, {200, 80}), "");
    auto* img = b->gameObject().GetComponent<Image>();
    auto drawn = [&] {
        for (const Quad2D& q : Draw2D::Quads())
            if (q.texture == img->texture) return q.color;
        return Color::clear();
    };
    Step();
    Color normal = drawn();
    EXPECT_EQ(normal, Style::kPrimary);
    FingerDown(0, {150, 140});
    EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
    EXPECT_LT(drawn().r, normal.r);
    FingerUp(0, {150, 140});
    EXPECT_EQ(drawn(), normal);
    b->interactable = false;
    Step();
    EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
    EXPECT_LT(drawn().a, normal.a);
    // Game code's own colour stays its own: the look is a separate tint.
    EXPECT_EQ(img->color, Style::kPrimary);
}

TEST_F(WidgetTest, ButtonLabelIsTheFirstChildAndLetsThePointerThrough) {
    Button* b =
        UiBuilder::MakeButton(&canvas->transform(), "video",
                              Place::At({0, 0}, {100, 100}, {300, 80}), "Watch", Icon::Play);
    Transform& t = b->transform();
    ASSERT_EQ(t.childCount(), 2);
    Text* label = t.GetChild(0)->gameObject().GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Watch");
    EXPECT_EQ(t.GetChild(1)->gameObject().name(), "Icon");
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Tap({130, 140});  // on the icon
    Tap({300, 140});  // on the label
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, SliderFollowsThePointerAndTellsItsListeners) {
    // 440 wide; the handle travels over the middle 400 (the handle's half width in from
    // each end), from x = 120 to 520.
    Slider* s = UiBuilder::MakeSlider(&canvas->transform(), "Slider",
                                      Place::At({0, 0}, {100, 100}, {440, 64}), 0.5f);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    Step();
    // A press on the track jumps there.
    FingerDown(0, {220, 132});
    EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
    // Dragging moves it on every movement (no threshold), and clamps at the ends.
    FingerMove(0, {420, 132});
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    FingerMove(0, {900, 132});
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    FingerUp(0, {900, 132});
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard.back(), 1.0f);
    // The fill reaches the value and the handle sits on it.
    Step();
    EXPECT_EQ(s->fillRect->anchorMax().x, 1.0f);
    EXPECT_NEAR(s->handleRect->screenRect().center().x, 520, 1e-3f);

    // Grabbing the handle off-centre does not make it jump.
    s->SetValue(0.5f);
    Step();
    FingerDown(1, {330, 132});  // the handle's centre is at 320
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    FingerMove(1, {370, 132});
    EXPECT_NEAR(s->value(), 0.6f, 1e-4f);  // the grab point, 10 right of centre, at 370
    FingerUp(1, {370, 132});

    // Code can set it quietly, and whole numbers round.
    heard.clear();
    s->SetValueWithoutNotify(0.2f);
    EXPECT_TRUE(heard.empty());
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->SetValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3.0f);
    EXPECT_NEAR(s->normalizedValue(), 0.3f, 1e-6f);
    // Found by name, as the camera distance control finds it.
    EXPECT_EQ(GameObject::Find("Slider")->GetComponent<Slider>(), s);
}

TEST_F(WidgetTest, GridArrangesTheLevelButtonsAddedAtRunTime) {
    // 3 columns of 100 x 100 cells 10 apart fit a 340-wide container with 10 padding.
    GridLayoutGroup* grid =
        UiBuilder::MakeGrid(&canvas->transform(), "levels",
                            {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {340, 400}}, {100, 100}, {10, 10});
    grid->padding = {10, 10, 10, 10};
    grid->childAlignment = TextAnchor::UpperLeft;
    std::vector<Button*> buttons;
    for (int i = 0; i < 4; ++i) {
        Button* b = UiBuilder::MakeButton(&canvas->transform(), "level",
                                          Place::At({0, 0}, {}, {1, 1}), std::to_string(i + 1));
        b->transform().SetParent(&grid->transform(), true);
        buttons.push_back(b);
    }
    Step();
    EXPECT_EQ(grid->ColumnCount(), 3);
    // Row 1: x 10, 120, 230 from the container's left; row 2 starts at 110 down from its top.
    struct Cell {
        float x, yTop;
    } cells[] = {{10, 10}, {120, 10}, {230, 10}, {10, 120}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        Rect r = buttons[i]->transform().gameObject().GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(r.xMin(), cells[i].x, 1e-3f) << i;
        EXPECT_NEAR(r.yMax(), 720 - cells[i].yTop, 1e-3f) << i;
        EXPECT_NEAR(r.width, 100, 1e-3f);
    }
    // An inactive child leaves its cell to the next.
    buttons[1]->gameObject().SetActive(false);
    Step();
    EXPECT_NEAR(buttons[2]->gameObject().GetComponent<RectTransform>()->screenRect().xMin(), 120,
                1e-3f);
}

TEST_F(WidgetTest, RowSharesItsWidthOrCentresItsChildren) {
    HorizontalLayoutGroup* row = UiBuilder::MakeRow(&canvas->transform(), "row",
                                                    Place::At({0, 0}, {100, 100}, {620, 100}), 20);
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 3; ++i)
        kids.push_back(
            UiBuilder::MakeElement(&row->transform(), "k", Place::At({0, 0}, {}, {100, 60})));
    Step();
    // Own sizes: 3 x 100 + 2 x 20 = 340, centred in 620: starts 140 in.
    EXPECT_NEAR(kids[0]->screenRect().xMin(), 240, 1e-3f);
    EXPECT_NEAR(kids[2]->screenRect().xMax(), 580, 1e-3f);
    EXPECT_NEAR(kids[1]->screenRect().center().y, 150, 1e-3f);
    // Controlled sizes: (620 - 40) / 3 each, the full height.
    row->childControlWidth = true;
    row->childControlHeight = true;
    Step();
    EXPECT_NEAR(kids[1]->screenRect().width, 580.0f / 3, 1e-3f);
    EXPECT_NEAR(kids[1]->screenRect().height, 100, 1e-3f);
    EXPECT_NEAR(kids[2]->screenRect().xMax(), 720, 1e-3f);
}

TEST_F(WidgetTest, PopupBlocksTheGameBehindIt) {
    Button* behind = UiBuilder::MakeButton(&canvas->transform(), "behind",
                                           Place::At({0.5f, 0.5f}, {}, {200, 80}), "Behind");
    int clicks = 0;
    behind->onClick.AddListener([&] { ++clicks; });
    GameObject* popups = UiBuilder::MakeCanvas("Popups", 10);
    Image* panel = UiBuilder::MakePopup(&popups->transform(), "CanvasExit", {500, 300}, "Quit?");
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(panel->rectTransform()->screenRect(), (Rect{390, 210, 500, 300}));
    Destroy(GameObject::Find("CanvasExit"));
    Step();
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace by
