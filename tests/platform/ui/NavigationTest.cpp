#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/NavigationRoot.h"
#include "platform/ui/NavigationSearch.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

using test::UiTest;

// A menu of nine buttons in three rows (r0 at the top) of three columns, 160 x 100 each with
// 40 between columns and 50 between rows, and one wide button below the middle column's
// reach: the shape of the game's menus with a row of actions under them.
//
//   r0c0 r0c1 r0c2      centres y 550
//   r1c0 r1c1 r1c2              400
//   r2c0 r2c1 r2c2              250
//      [   wide   ]              90, centred under c1
class NavigationTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::MakeCanvas("Canvas");
        menu = UiBuilder::MakeElement(&canvas->transform(), "menu", Place::Fill());
        root = menu->gameObject().AddComponent<NavigationRoot>();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const std::string name{'r', static_cast<char>('0' + r), 'c',
                                       static_cast<char>('0' + c)};
                Button* b = UiBuilder::MakeButton(
                    &menu->transform(), name,
                    Place::At({0, 0}, {100.0f + c * 200.0f, 500.0f - r * 150.0f}, {160, 100}),
                    name);
                b->onClick.AddListener([this, name] { clicks.push_back(name); });
            }
        UiBuilder::MakeButton(&menu->transform(), "wide", Place::At({0, 0}, {100, 50}, {560, 80}),
                              "wide");
        Step();
    }
    static EventSystem& Events() { return *EventSystem::current(); }
    static std::string Selected() {
        GameObject* go = Events().currentSelectedGameObject();
        return go ? go->name() : "none";
    }
    void Select(const std::string& name) { Events().SetSelectedGameObject(GameObject::Find(name)); }
    // A key, or a pad's button, going down or up, seen in the next frame.
    static void Hit(KeyCode k, bool down) {
        if (k >= KeyCode::GamepadSouth)
            Input::InjectGamepadButton(k, down);
        else
            Input::InjectKey(k, down);
    }
    // Pressed for a frame and let go.
    void Press(KeyCode k) {
        Hit(k, true);
        Step();
        Hit(k, false);
        Step();
    }
    // Draw-list quads of the focus ring.
    static int RingQuads() {
        int n = 0;
        for (const Quad2D& q : Draw2D::Quads()) n += q.color == Style::kFocus ? 1 : 0;
        return n;
    }

    GameObject* canvas = nullptr;
    RectTransform* menu = nullptr;
    NavigationRoot* root = nullptr;
    std::vector<std::string> clicks;
};

struct MoveCase {
    const char* from;
    KeyCode key;
    bool wrap;
    const char* to;
};

TEST_F(NavigationTest, DirectionsGoToTheNearestWidgetThatWay) {
    const MoveCase cases[] = {
        {"r1c1", KeyCode::RightArrow, false, "r1c2"},
        {"r1c1", KeyCode::LeftArrow, false, "r1c0"},
        {"r1c1", KeyCode::UpArrow, false, "r0c1"},
        {"r1c1", KeyCode::DownArrow, false, "r2c1"},
        {"r2c1", KeyCode::DownArrow, false, "wide"},
        {"r2c0", KeyCode::DownArrow, false, "wide"},   // the only one below, though off to the side
        {"wide", KeyCode::UpArrow, false, "r2c1"},     // the one straight above its centre
        {"wide", KeyCode::RightArrow, false, "wide"},  // nothing beside it
        // At the edges: stay, or come round from the far side in line.
        {"r0c0", KeyCode::UpArrow, false, "r0c0"},
        {"r0c0", KeyCode::UpArrow, true, "r2c0"},
        {"r0c2", KeyCode::RightArrow, false, "r0c2"},
        {"r0c2", KeyCode::RightArrow, true, "r0c0"},
        {"r1c0", KeyCode::LeftArrow, true, "r1c2"},
        {"wide", KeyCode::DownArrow, true, "r0c1"},
        {"wide", KeyCode::LeftArrow, true, "wide"},  // nothing in line either way
        // The D-pad goes the same ways.
        {"r1c1", KeyCode::GamepadDPadRight, false, "r1c2"},
        {"r1c1", KeyCode::GamepadDPadUp, false, "r0c1"},
        {"r0c0", KeyCode::GamepadDPadLeft, true, "r0c2"},
        {"r2c2", KeyCode::GamepadDPadDown, false, "wide"},
    };
    Select("r1c1");
    Press(KeyCode::DownArrow);  // shows the focus
    ASSERT_TRUE(Events().focusVisible());
    ASSERT_EQ(Selected(), "r1c1");
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + KeyName(c.key) + (c.wrap ? " wrap" : ""));
        root->wrapAround = c.wrap;
        Select(c.from);
        Press(c.key);
        EXPECT_EQ(Selected(), c.to);
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(NavigationTest, TabGoesInReadingOrderAndComesRound) {
    Select("r2c1");
    Press(KeyCode::Tab);  // shows the focus
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Press(KeyCode::Tab);
        seen.push_back(Selected());
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("r2c2", "wide", "r0c0", "r0c1"));
    Input::InjectKey(KeyCode::LeftShift, true);
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        Press(KeyCode::Tab);
        seen.push_back(Selected());
    }
    Input::InjectKey(KeyCode::LeftShift, false);
    EXPECT_THAT(seen, ::testing::ElementsAre("r0c0", "wide", "r2c2"));
}

TEST_F(NavigationTest, TheFirstKeyShowsTheFocusAndThePointerHidesIt) {
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(RingQuads(), 0);
    // A shown navigation root takes the keys: the first selects its first widget.
    EXPECT_TRUE(EventSystem::NavigationTakesKeys());
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "r0c0");
    EXPECT_TRUE(Events().focusVisible());
    EXPECT_GT(RingQuads(), 0);
    auto* first = GameObject::Find("r0c0")->GetComponent<Button>();
    EXPECT_EQ(first->currentState(), Selectable::State::Selected);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "r1c0");

    // The ring sits just outside the widget, all round it.
    Rect widget = GameObject::Find("r1c0")->GetComponent<RectTransform>()->screenRect();
    float x0 = 1e9f, x1 = -1e9f;
    for (const Quad2D& q : Draw2D::Quads()) {
        if (q.color != Style::kFocus) continue;
        for (const Vector2& c : q.corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
        }
    }
    EXPECT_FLOAT_EQ(x0, widget.xMin() - Style::kFocusGap - Style::kFocusRing);
    EXPECT_FLOAT_EQ(x1, widget.xMax() + Style::kFocusGap + Style::kFocusRing);

    // A tap hides it and selects what it pressed; the next key shows it there.
    FingerDown(0, {580, 250});
    FingerUp(0, {580, 250});
    EXPECT_FALSE(Events().focusVisible());
    EXPECT_EQ(RingQuads(), 0);
    EXPECT_EQ(Selected(), "r2c2");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Selected(), "r2c2");
    EXPECT_TRUE(Events().focusVisible());

    // A menu's own choice shows nothing until a key is used.
    root->SetFirstSelected(GameObject::Find("r1c1")->GetComponent<Selectable>());
    Events().SetSelectedGameObject(nullptr);
    FingerDown(0, {10, 710});  // nothing there: the focus hides, nothing is selected
    FingerUp(0, {10, 710});
    EXPECT_EQ(Selected(), "none");
    Press(KeyCode::Tab);
    EXPECT_EQ(Selected(), "r1c1");
}

TEST_F(NavigationTest, SubmitKeysPressTheSelectedWidget) {
    const KeyCode keys[] = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space,
                            KeyCode::GamepadSouth};
    Select("r1c2");
    for (KeyCode k : keys) {
        SCOPED_TRACE(KeyName(k));
        clicks.clear();
        Hit(k, true);
        Step();
        EXPECT_THAT(clicks, ::testing::ElementsAre("r1c2"));
        // Pressed by a key, it shows its pressed look for a moment.
        auto* b = GameObject::Find("r1c2")->GetComponent<Button>();
        EXPECT_EQ(b->currentState(), Selectable::State::Pressed);
        Step(10);
        Hit(k, false);
        Step();
        EXPECT_EQ(b->currentState(), Selectable::State::Selected);
        EXPECT_EQ(clicks.size(), 1u);  // held keys press once
    }
    // A toggle flips.
    Toggle* t = UiBuilder::MakeToggle(&menu->transform(), "sound",
                                      Place::At({0, 0}, {900, 600}, {240, 64}), "Sound");
    Events().SetSelectedGameObject(&t->gameObject());
    Press(KeyCode::Return);
    EXPECT_TRUE(t->isOn());
    // A selected widget that cannot be used any more is not pressed: its neighbour is.
    Select("r0c0");
    GameObject::Find("r0c0")->GetComponent<Button>()->interactable = false;
    clicks.clear();
    Press(KeyCode::Return);
    EXPECT_NE(Selected(), "r0c0");
    EXPECT_THAT(clicks, ::testing::ElementsAre(Selected()));
}

TEST_F(NavigationTest, NoKeyIsTakenWhileNoMenuHasTheFocus) {
    // The game's running screen: buttons, but no navigation root and nothing selected.
    root->SetEnabled(false);
    Step();
    EXPECT_FALSE(EventSystem::NavigationTakesKeys());
    for (KeyCode k : {KeyCode::DownArrow, KeyCode::RightArrow, KeyCode::Tab, KeyCode::Return,
                      KeyCode::Space, KeyCode::GamepadSouth, KeyCode::GamepadDPadUp}) {
        Press(k);
        EXPECT_EQ(Selected(), "none") << KeyName(k);
    }
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(RingQuads(), 0);

    // A menu opens with its root: it takes them; it closes: they are left alone again.
    root->SetEnabled(true);
    Step();
    EXPECT_TRUE(EventSystem::NavigationTakesKeys());
    menu->gameObject().SetActive(false);
    Step();
    EXPECT_FALSE(EventSystem::NavigationTakesKeys());
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "none");
}

TEST_F(NavigationTest, AWidgetThatCannotBeUsedIsPassedOverAndLosesTheFocus) {
    Select("r1c0");
    Press(KeyCode::RightArrow);  // shows the focus
    auto* middle = GameObject::Find("r1c1")->GetComponent<Button>();
    for (bool inactive : {true, false}) {
        SCOPED_TRACE(inactive ? "inactive" : "not interactable");
        if (inactive)
            middle->gameObject().SetActive(false);
        else
            middle->interactable = false;
        Select("r1c0");
        Press(KeyCode::RightArrow);
        EXPECT_EQ(Selected(), "r1c2");
        middle->gameObject().SetActive(true);
        middle->interactable = true;
    }
    // The selected widget goes: its nearest neighbour of the same menu takes over.
    Select("r0c1");
    GameObject::Find("r0c1")->SetActive(false);
    Step();
    EXPECT_EQ(Selected(), "r1c1");
    Destroy(GameObject::Find("r1c1"));
    Step(2);
    EXPECT_EQ(Selected(), "r2c1");
    // The whole menu closes: nothing is left to take the focus, and the keys are free.
    menu->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(Selected(), "none");
    EXPECT_FALSE(EventSystem::NavigationTakesKeys());
}

// Holding a direction: one move at once, the next after the repeat delay, then one at each
// interval; letting go stops it.
TEST_F(NavigationTest, HeldDirectionsAndTheStickRepeat) {
    root->wrapAround = true;  // round the top row: r0c0, r0c1, r0c2, r0c0 ...
    Select("r0c0");
    Press(KeyCode::Tab);  // shows the focus
    const float dt = 0.01f;
    const int delay = static_cast<int>(Navigator::kRepeatDelay / dt);
    const int interval = static_cast<int>(Navigator::kRepeatInterval / dt);
    for (bool stick : {false, true}) {
        SCOPED_TRACE(stick ? "left stick" : "arrow key");
        auto hold = [&](bool on) {
            if (stick)
                Input::InjectGamepadAxis(GamepadAxis::LeftX, on ? 1.0f : 0.0f);
            else
                Input::InjectKey(KeyCode::RightArrow, on);
        };
        Select("r0c0");
        hold(true);
        Step(1, dt);
        EXPECT_EQ(Selected(), "r0c1");
        Step(delay - 3, dt);
        EXPECT_EQ(Selected(), "r0c1");
        Step(5, dt);
        EXPECT_EQ(Selected(), "r0c2");
        Step(interval - 4, dt);
        EXPECT_EQ(Selected(), "r0c2");
        Step(5, dt);
        EXPECT_EQ(Selected(), "r0c0");
        hold(false);
        Step(delay * 2, dt);
        EXPECT_EQ(Selected(), "r0c0") << "let go: no more moves";
    }
    // A slight push stays inside the stick's threshold.
    Input::InjectGamepadAxis(GamepadAxis::LeftX, 0.3f);
    Step(60);
    EXPECT_EQ(Selected(), "r0c0");
}

TEST_F(NavigationTest, ASliderStepsAlongItsAxisAndPassesTheOtherKeysOn) {
    Slider* s = UiBuilder::MakeSlider(&menu->transform(), "volume",
                                      Place::At({0, 0}, {100, 620}, {560, 64}), 0.5f);
    Step();
    Events().SetSelectedGameObject(&s->gameObject());
    Press(KeyCode::RightArrow);  // shows the focus
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);
    EXPECT_NEAR(s->value(), 0.7f, 1e-5f);
    Press(KeyCode::LeftArrow);
    EXPECT_NEAR(s->value(), 0.6f, 1e-5f);
    EXPECT_EQ(Selected(), "volume");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "r0c1");
}

TEST(NavigationSearchTest, TheDirectionOfAStickOrPad) {
    struct Case {
        Vector2 v;
        MoveDirection d;
    } cases[] = {{{0.9f, 0.2f}, MoveDirection::Right},  {{-0.6f, 0.5f}, MoveDirection::Left},
                 {{0.3f, 0.8f}, MoveDirection::Up},     {{0.1f, -0.55f}, MoveDirection::Down},
                 {{0.45f, 0.45f}, MoveDirection::None}, {{}, MoveDirection::None}};
    for (const Case& c : cases)
        EXPECT_EQ(NavigationSearch::FromVector(c.v, 0.5f), c.d) << c.v.x << ", " << c.v.y;
}

// Widgets that are not in a grid: a list row with a small delete button in its right part,
// and buttons a little out of line.
TEST(NavigationSearchTest, WhatLiesEachWay) {
    const std::vector<Rect> rects = {
        {0, 0, 600, 80},     // 0: a list row
        {520, 10, 60, 60},   // 1: its delete button, inside it on the right
        {0, 100, 200, 80},   // 2: above the row, at the left
        {5, 200, 200, 80},   // 3: above that, 5 to the right
        {400, 300, 100, 80}  // 4: up and off to the right
    };
    struct Case {
        int from;
        MoveDirection d;
        int to;
    } cases[] = {
        {0, MoveDirection::Right, 1},  // inside, but in line and past the row's centre
        {1, MoveDirection::Left, 0},
        {2, MoveDirection::Right, 0},  // the row: its centre lies that way, nearer than 4
        {3, MoveDirection::Right, 4},
        {3, MoveDirection::Left, -1},  // 2 is below, only 5 to its left
        {2, MoveDirection::Up, 3},
        {3, MoveDirection::Down, 2},
        {4, MoveDirection::Down, 1},  // nearer in line than the row's centre
        {0, MoveDirection::Up, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NavigationSearch::InDirection(rects[c.from], rects, c.d, false, c.from), c.to)
            << c.from << " " << static_cast<int>(c.d);
}

TEST(NavigationSearchTest, ReadingOrderTakesRowsFromTheTop) {
    // Two rows of different heights, slightly out of line, and a last button alone.
    const std::vector<Rect> rects = {
        {300, 505, 100, 60},  {0, 500, 100, 80}, {150, 495, 100, 70},  // row 1, shuffled
        {150, 300, 100, 100}, {0, 310, 100, 80},                       // row 2
        {0, 100, 400, 60},                                             // row 3
    };
    EXPECT_EQ(NavigationSearch::ReadingOrder(rects), (std::vector<int>{1, 2, 0, 4, 3, 5}));
}

}  // namespace
}  // namespace by
