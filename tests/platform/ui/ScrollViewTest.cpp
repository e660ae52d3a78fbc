#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/NavigationRoot.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

// A vertical list 400 x 300 at (100, 100): the viewport spans x 100..500, y 100..400. Its
// content is 1000 high with ten items 90 high, 100 apart from the top: item i spans
// y 310 - 100 i .. 400 - 100 i while the list is at its top, so items 0 to 2 show.
class ScrollViewTest : public test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::MakeCanvas("Canvas");
        scroll = UiBuilder::MakeScrollView(&canvas->transform(), "list",
                                           Place::At({0, 0}, {100, 100}, {400, 300}));
        content = scroll->content;
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 1000);
    }
    // Items tagged by their red channel (i / 20) or buttons that log their clicks.
    void AddItems(bool buttons) {
        for (int i = 0; i < 10; ++i) {
            std::string name = "item" + std::to_string(i);
            Place at{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100.0f * i}, {380, 90}};
            if (buttons) {
                Button* b = UiBuilder::MakeButton(&content->transform(), name, at, name);
                b->onClick.AddListener([this, name] { clicks.push_back(name); });
            } else {
                UiBuilder::MakeImage(&content->transform(), name, at, nullptr,
                                     Color{i / 20.0f, 0, 1, 1});
            }
        }
        Step();
    }
    float ScrollY() const { return content->anchoredPosition().y; }
    // The drawn quads of item i (tagged pictures).
    static std::vector<Quad2D> ItemQuads(int i) {
        std::vector<Quad2D> out;
        for (const Quad2D& q : Draw2D::Quads())
            if (q.color.b == 1 && std::fabs(q.color.r - i / 20.0f) < 1e-4f) out.push_back(q);
        return out;
    }
    // A finger pressed at from, moved to to in steps, held there a moment.
    void FingerDrag(int id, Vector2 from, Vector2 to, int steps = 10) {
        FingerDown(id, from);
        for (int s = 1; s <= steps; ++s) FingerMove(id, from + (to - from) * (s / float(steps)));
    }

    GameObject* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<std::string> clicks;
};

constexpr Rect kViewport{100, 100, 400, 300};

TEST_F(ScrollViewTest, TheMaskCutsWhatItShowsAndDropsWhatIsOutside) {
    AddItems(false);
    // At the top: items 0 to 2 lie wholly inside and need no cut; the rest are not drawn.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        std::vector<Quad2D> q = ItemQuads(i);
        ASSERT_EQ(q.size(), i < 3 ? 1u : 0u);
        if (i < 3) {
            EXPECT_FALSE(q[0].clipped);
        }
    }
    // Half a row down, items 0 and 3 are cut at the viewport's edges.
    content->SetAnchoredPosition({0, 50});
    Step();
    for (int i : {0, 3}) {
        std::vector<Quad2D> q = ItemQuads(i);
        ASSERT_EQ(q.size(), 1u) << i;
        EXPECT_TRUE(q[0].clipped);
        EXPECT_EQ(q[0].clip, kViewport);
    }
    EXPECT_FALSE(ItemQuads(1)[0].clipped);
    EXPECT_TRUE(ItemQuads(4).empty());
}

TEST_F(ScrollViewTest, MasksInsideMasksCutToTheirOverlap) {
    AddItems(false);
    // A second mask in the content, half outside the viewport to the right and above.
    RectTransform* inner = UiBuilder::MakeElement(&content->transform(), "inner",
                                                  Place::At({0, 1}, {300, 50}, {300, 200}));
    inner->gameObject().AddComponent<RectMask2D>();
    Image* big =
        UiBuilder::MakeImage(&inner->transform(), "big", Place::Fill(-500, -500, -500, -500),
                             nullptr, Color{0.9f, 0, 1, 1});
    // A mask inside that, beyond the viewport's corner: what it holds is never drawn.
    RectTransform* away = UiBuilder::MakeElement(&inner->transform(), "away",
                                                 Place::At({1, 1}, {100, 100}, {50, 50}));
    away->gameObject().AddComponent<RectMask2D>();
    UiBuilder::MakeImage(&away->transform(), "lost", Place::Fill(-500, -500, -500, -500), nullptr,
                         Color{0.95f, 0, 1, 1});
    Step();
    // inner spans x 400..700, y 250..450 on the screen; with the viewport: x 400..500, y 250..400.
    std::vector<Quad2D> q = ItemQuads(18);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].clip, Rect(400, 250, 100, 150));
    EXPECT_TRUE(ItemQuads(19).empty());
    // Nor is it pressed outside the overlap.
    EXPECT_EQ(EventSystem::RaycastAt({450, 300}), &big->gameObject());
    EXPECT_NE(EventSystem::RaycastAt({600, 300}), &big->gameObject());
    EXPECT_NE(EventSystem::RaycastAt({450, 420}), &big->gameObject());
}

TEST_F(ScrollViewTest, ThePointerReachesOnlyWhatTheMaskShows) {
    AddItems(true);
    // Item 3 lies below the viewport, at y 10..100: a tap there finds nothing.
    EXPECT_EQ(EventSystem::RaycastAt({300, 50}), nullptr);
    FingerDown(0, {300, 50});
    FingerUp(0, {300, 50});
    FingerDown(0, {300, 350});
    FingerUp(0, {300, 350});
    EXPECT_THAT(clicks, ::testing::ElementsAre("item0"));
    // Scrolled up by a row, it shows and takes the tap.
    content->SetAnchoredPosition({0, 100});
    Step();
    FingerDown(0, {300, 150});
    FingerUp(0, {300, 150});
    EXPECT_THAT(clicks, ::testing::ElementsAre("item0", "item3"));
}

TEST_F(ScrollViewTest, ADragScrollsAndAFlickCoasts) {
    AddItems(true);
    // The drag starts on a button, past the threshold: the list follows the finger from
    // there, and the button is not clicked.
    FingerDown(0, {300, 350});
    FingerMove(0, {300, 360});
    FingerMove(0, {300, 400});
    EXPECT_FLOAT_EQ(ScrollY(), 40);
    FingerMove(0, {300, 500});
    EXPECT_FLOAT_EQ(ScrollY(), 140);
    // A second finger on the list does not take it over.
    FingerDown(1, {200, 200});
    FingerMove(1, {200, 100});
    FingerMove(1, {200, 50});
    EXPECT_FLOAT_EQ(ScrollY(), 140);
    FingerUp(1, {200, 50});
    FingerUp(0, {300, 500});
    EXPECT_TRUE(clicks.empty());
    // It flew at 100 a frame when let go: it goes on, slower and slower, and stops.
    EXPECT_GT(scroll->velocity().y, 0);
    float y0 = ScrollY();
    Step(30);
    float y1 = ScrollY();
    Step(30);
    float y2 = ScrollY();
    EXPECT_GT(y1 - y0, y2 - y1);
    EXPECT_GT(y2 - y1, 0);
    Step(600);
    EXPECT_EQ(scroll->velocity(), Vector2{});
    EXPECT_LE(ScrollY(), 700.01f);  // the far end: it does not run past it
    // Without inertia it stops when let go.
    scroll->inertia = false;
    content->SetAnchoredPosition({0, 0});
    FingerDrag(0, {300, 200}, {300, 300}, 5);
    FingerUp(0, {300, 300});
    float stopped = ScrollY();
    Step(10);
    EXPECT_FLOAT_EQ(ScrollY(), stopped);
}

// Pulled 200 down past its top, and let go.
struct PullCase {
    const char* what;
    ScrollRect::MovementType type;
    float whilePulled;
    float afterwards;
};

class PullTest : public ScrollViewTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(PullTest, PastTheEnd) {
    const PullCase& c = GetParam();
    AddItems(false);
    scroll->movementType = c.type;
    scroll->inertia = false;
    FingerDrag(0, {300, 300}, {300, 90}, 21);  // 10 to pass the threshold, then 200
    EXPECT_NEAR(ScrollY(), c.whilePulled, 0.05f);
    FingerUp(0, {300, 90});
    float lowest = ScrollY();
    for (int f = 0; f < 60; ++f) {
        Step();
        lowest = std::min(lowest, ScrollY());
        EXPECT_LE(ScrollY(), 0.001f) << "never past the top on the way back";
    }
    EXPECT_NEAR(ScrollY(), c.afterwards, 0.05f);
}

// Elastic: 300 * (1 - 1 / (200 * 0.55 / 300 + 1)), less of the pull the farther it goes.
INSTANTIATE_TEST_SUITE_P(
    Movement, PullTest,
    ::testing::Values(PullCase{"elastic", ScrollRect::MovementType::Elastic, -80.49f, 0},
                      PullCase{"clamped", ScrollRect::MovementType::Clamped, 0, 0},
                      PullCase{"unrestricted", ScrollRect::MovementType::Unrestricted, -200, -200}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ScrollViewTest, TheWheelScrollsAndStopsAtTheEnds) {
    AddItems(true);
    MouseTo({300, 250});  // over item 1: the wheel goes up to the list
    Input::InjectScroll({0, -1});
    Step();
    EXPECT_FLOAT_EQ(ScrollY(), scroll->scrollSensitivity);
    Input::InjectScroll({0, 3});
    Step();
    EXPECT_FLOAT_EQ(ScrollY(), 0);  // up past the top: stops there
    Input::InjectScroll({0, -100});
    Step();
    EXPECT_FLOAT_EQ(ScrollY(), 700);
    // A sideways list takes the ordinary wheel: turned down, it shows what lies right.
    ScrollRect* row = UiBuilder::MakeScrollView(
        &canvas->transform(), "row", Place::At({0, 0}, {600, 500}, {300, 100}), false, true);
    row->content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 900);
    MouseTo({700, 550});
    Input::InjectScroll({0, -2});
    Step();
    EXPECT_FLOAT_EQ(row->content->anchoredPosition().x, -2 * row->scrollSensitivity);
    Input::InjectScroll({1, 0});
    Step();
    EXPECT_FLOAT_EQ(row->content->anchoredPosition().x, -3 * row->scrollSensitivity);
}

TEST_F(ScrollViewTest, TheNormalisedPositionReadsAndSetsTheScroll) {
    AddItems(false);
    std::vector<float> heard;
    scroll->onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p.y); });
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);  // at the top
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(ScrollY(), 700);
    scroll->SetNormalizedPosition({0, 0.25f});
    EXPECT_FLOAT_EQ(ScrollY(), 525);
    Step(3);
    EXPECT_EQ(heard, (std::vector<float>{0.25f}));  // once, in the frame it moved
    // Content shorter than the viewport rests at its top, and has no scroll to tell.
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 200);
    content->SetAnchoredPosition({0, 30});
    Step(60);
    EXPECT_NEAR(ScrollY(), 0, 0.01f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);
}

TEST_F(ScrollViewTest, TheFocusedWidgetIsScrolledIntoView) {
    AddItems(true);
    scroll->gameObject().AddComponent<NavigationRoot>();
    EventSystem& es = *EventSystem::current();
    // Tapped, the focus does not show, and the list stays where the finger left it.
    FingerDown(0, {300, 150});
    FingerUp(0, {300, 150});
    EXPECT_EQ(es.currentSelectedGameObject()->name(), "item2");
    EXPECT_FLOAT_EQ(ScrollY(), 0);
    auto press = [&](KeyCode k) {
        Input::InjectKey(k, true);
        Step();
        Input::InjectKey(k, false);
        Step();
    };
    press(KeyCode::DownArrow);  // shows the focus on item 2, which is in view
    EXPECT_FLOAT_EQ(ScrollY(), 0);
    press(KeyCode::DownArrow);  // item 3, below: its bottom comes to the viewport's bottom
    EXPECT_EQ(es.currentSelectedGameObject()->name(), "item3");
    EXPECT_FLOAT_EQ(ScrollY(), 90);
    press(KeyCode::UpArrow);
    press(KeyCode::UpArrow);
    press(KeyCode::UpArrow);  // item 0: its top comes to the viewport's top
    EXPECT_FLOAT_EQ(ScrollY(), 0);
}

TEST_F(ScrollViewTest, ACopiedListScrollsItsOwnContent) {
    AddItems(false);
    GameObject* copy = Instantiate(scroll->gameObject(), &canvas->transform());
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({700, 100});
    Step();
    RectTransform* copyContent =
        copy->transform().Find("Viewport/Content")->gameObject().GetComponent<RectTransform>();
    MouseTo({900, 250});
    Input::InjectScroll({0, -1});
    Step();
    EXPECT_FLOAT_EQ(copyContent->anchoredPosition().y, 40);
    EXPECT_FLOAT_EQ(ScrollY(), 0);
    // Its own viewport cuts its items: item 0 shows whole in the original, cut in the copy.
    std::vector<Quad2D> q = ItemQuads(0);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FALSE(q[0].clipped);
    EXPECT_TRUE(q[1].clipped);
    EXPECT_EQ(q[1].clip, Rect(700, 100, 400, 300));
}

}  // namespace
}  // namespace by
