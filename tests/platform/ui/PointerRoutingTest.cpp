/*
 * Drives fingers and a mouse over small UI layouts and checks which element gets the pointer
 * events, in what order, and when a press counts as a click. SetUp makes a fresh canvas; a test
 * puts elements on it, moves pointers, then compares the shared log, a handler's own state or a
 * click counter with what it expects. LoggedBox gives its boxes the address of one log, so entries
 * from different elements stand in the order of delivery. ClickTest builds on the same fixture and
 * runs a table of movements, once with a finger and once with the mouse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

using test::EventLog;
using test::UiTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A hold button: pressed while the pointer that went down on it stays down.
class Holder : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool is_pressed = false;
    void OnPointerDown(PointerEventData&) override { is_pressed = true; }
    void OnPointerUp(PointerEventData&) override { is_pressed = false; }
};

class RoutingTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::MakeCanvas("Canvas");
    }
    // A white box centred at a screen point (the canvas has scale 1 here) that logs events.
    Image* LoggedBox(Transform* parent, const std::string& name, Vector2 centre, Vector2 size) {
        // Turns the centre into a lower left corner: centre {600, 360} with size {200, 200} is
        // placed at {500, 260} and covers x 500..700, y 260..460.
        Image* img = Box(parent, name, Place::At({0, 0}, centre - size * 0.5f, size));
        img->gameObject().AddComponent<EventLog>(&log);
        return img;
    }
    GameObject* canvas = nullptr;
    // Entries read "event:element". Tests that press several times clear it in between, since
    // entries otherwise pile up.
    std::vector<std::string> log;
};

// The low box covers x 500..700 and the high one 600..800, so x 550 meets one box and x 650 both.
TEST_F(RoutingTest, TheTopmostElementUnderThePointerTakesThePress) {
    LoggedBox(&canvas->transform(), "low", {600, 360}, {200, 200});
    LoggedBox(&canvas->transform(), "high", {700, 360}, {200, 200});  // later sibling: above
    // A popup canvas made before the game canvas still lies above it by its sorting order.
    GameObject* popup = UiBuilder::MakeCanvas("Popups", 10);
    popup->transform().SetAsFirstSibling();
    LoggedBox(&popup->transform(), "popup", {900, 360}, {200, 200});

    struct Case {
        Vector2 at;
        const char* expect;
    } cases[] = {
        {{550, 360}, "down:low"},    // only the low box
        {{650, 360}, "down:high"},   // both boxes: the later sibling
        {{850, 360}, "down:popup"},  // the high box and the popup: the higher canvas
    };
    for (const Case& c : cases) {
        log.clear();
        FingerDown(1, c.at);
        FingerUp(1, c.at);
        EXPECT_EQ(log.size() > 0 ? log[1] : "", c.expect) << c.at.x;
        // The press must arrive once: a second delivery to the same box would also show here.
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string(c.expect)), 1);
    }
}

TEST_F(RoutingTest, AnElementThatLetsRaysThroughUncoversTheBoxesBeneath) {
    // The inventory drag: two boxes, and a dragged item under a drag anchor above them that
    // follows the pointer.
    for (bool itemCatchesRays : {false, true}) {
        SCOPED_TRACE(itemCatchesRays ? "item catches rays" : "item lets rays through");
        // Each pass needs its own layout, or the boxes and the item of the pass before would still
        // lie under the pointer.
        DestroyImmediate(canvas);
        canvas = UiBuilder::MakeCanvas("Canvas");
        LoggedBox(&canvas->transform(), "box1", {400, 360}, {200, 200});
        LoggedBox(&canvas->transform(), "box2", {800, 360}, {200, 200});
        RectTransform* anchor =
            UiBuilder::MakeElement(&canvas->transform(), "drag_anchor", Place::Fill());
        Image* item = Box(&anchor->transform(), "item", Place::At({0.5f, 0.5f}, {}, {60, 60}));
        item->raycastTarget = itemCatchesRays;
        // The first pass leaves enter and exit entries behind, which would spoil the check for an
        // empty log in the second.
        log.clear();
        for (Vector2 p : {Vector2{400, 360}, Vector2{600, 360}, Vector2{800, 360}}) {
            // The item moves before the pointer does, so it already lies under the new position
            // when the mouse gets there. The stops are box1 (x 300..500), the gap, and box2 (x
            // 700..900).
            item->transform().SetPosition({p.x, p.y, 0});
            MouseTo(p);
        }
        if (itemCatchesRays)
            EXPECT_THAT(log, IsEmpty());
        else
            EXPECT_THAT(log, ElementsAre("enter:box1", "exit:box1", "enter:box2"));
    }
}

// The item covers x 370..430, y 330..390 inside the box. Moving onto it does not leave the box, as
// the box is its parent, so no "exit:box" comes until the pointer is outside both.
TEST_F(RoutingTest, EnterAndExitGoUpTheHierarchyOnlyAsFarAsTheChange) {
    Image* box = LoggedBox(&canvas->transform(), "box", {400, 360}, {200, 200});
    Image* item = Box(&box->transform(), "item", Place::At({0.5f, 0.5f}, {}, {60, 60}));
    item->gameObject().AddComponent<EventLog>(&log);
    MouseTo({320, 360});  // the box
    MouseTo({400, 360});  // its item: still inside the box
    MouseTo({320, 300});  // back to the box alone
    MouseTo({100, 100});  // nothing
    EXPECT_THAT(log, ElementsAre("enter:box", "enter:item", "exit:item", "exit:box"));
}

TEST_F(RoutingTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    Image* button = LoggedBox(&canvas->transform(), "button", {400, 360}, {200, 100});
    // A label child that catches rays but handles nothing.
    Box(&button->transform(), "label", Place::Fill(20, 20, 20, 20));
    // The finger lands on the label, which has no handler, so the whole sequence goes to its
    // parent. The exit comes last because a lifted finger no longer hovers over anything.
    FingerDown(3, {400, 360});
    FingerUp(3, {400, 360});
    EXPECT_THAT(log, ElementsAre("enter:button", "down:button", "up:button", "click:button",
                                 "exit:button"));
}

// Clicks by how the pointer moved between press and release (drag threshold 10 pixels).
struct ClickCase {
    const char* what;
    // A stop on the way, which decides whether the press turns into a drag: {355, 353} is about
    // 5.8 pixels from the press at {350, 350}, under the threshold, while {450, 350} is 100 away.
    Vector2 moveTo;
    // Where the pointer is let go. A release off the button gives no click, even if the pointer
    // had not moved before.
    Vector2 releaseAt;
    int clicks;
};

class ClickTest : public RoutingTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, PressDragReleaseIsNoClick) {
    const ClickCase& c = GetParam();
    Button* button = UiBuilder::MakeButton(&canvas->transform(), "b",
                                           Place::At({0, 0}, {300, 300}, {200, 100}), "OK");
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        // The listener stays attached for both passes, so the count starts again for the mouse.
        clicks = 0;
        if (mouse) {
            MouseTo({350, 350});
            MouseButton(true);
            MouseTo(c.moveTo);
            MouseTo(c.releaseAt);
            MouseButton(false);
        } else {
            FingerDown(0, {350, 350});
            FingerMove(0, c.moveTo);
            FingerUp(0, c.releaseAt);
        }
        EXPECT_EQ(clicks, c.clicks);
        // Holds in the cases without a click too: a button released elsewhere must not stay
        // pressed.
        EXPECT_FALSE(button->isPressed());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ClickTest,
    ::testing::Values(ClickCase{"still", {350, 350}, {350, 350}, 1},
                      ClickCase{"jitter below threshold", {355, 353}, {356, 352}, 1},
                      ClickCase{"dragged within the button", {450, 350}, {450, 350}, 0},
                      ClickCase{"dragged out and back", {600, 350}, {350, 350}, 0},
                      ClickCase{"released outside", {350, 350}, {700, 700}, 0}),
    [](const auto& info) {
        std::string s = info.param.what;
        // GoogleTest allows only letters, digits and underscores in parameter names, so the spaces
        // have to go.
        std::replace(s.begin(), s.end(), ' ', '_');
        return s;
    });

TEST_F(RoutingTest, AReceiverMayTakeClicksAfterADrag) {
    struct LateClick : Component, IPointerClickHandler {
        int clicks = 0;
        // Counts a click only if the event still says it was dragging, so the test also checks
        // that the flag is not reset before the click is sent.
        void OnPointerClick(PointerEventData& e) override { clicks += e.dragging ? 1 : 0; }
        bool ClickAfterDrag() const override { return true; }
    };
    Image* box = Box(&canvas->transform(), "box", Place::At({0, 0}, {300, 300}, {200, 100}));
    auto* late = box->gameObject().AddComponent<LateClick>();
    FingerDown(0, {320, 320});
    // Moves 100 pixels, well past the threshold, but stays within the box (x 300..500), so the
    // drag is the one thing that could withhold the click.
    FingerMove(0, {420, 320});
    FingerUp(0, {420, 320});
    EXPECT_EQ(late->clicks, 1);
}

TEST_F(RoutingTest, ADragReportsTheMovementOfEachFrame) {
    Image* area = LoggedBox(&canvas->transform(), "area", {640, 360}, {1280, 720});
    auto* rec = area->gameObject().GetComponent<EventLog>();
    FingerDown(0, {100, 100});
    FingerMove(0, {104, 100});  // below the threshold: no drag yet
    EXPECT_THAT(log, ElementsAre("enter:area", "down:area"));
    // Now 34 pixels from the press, so the drag begins and its first drag event comes in the same
    // frame. The delta is measured from the last position, 134 - 104 = 30, not from the press.
    FingerMove(0, {134, 100});
    EXPECT_EQ(rec->lastDelta, Vector2(30, 0));
    FingerMove(0, {139, 98});
    EXPECT_EQ(rec->lastDelta, Vector2(5, -2));
    Step(3);  // a finger resting on the area sends no drag events; the last delta stays
    EXPECT_EQ(rec->lastDelta, Vector2(5, -2));
    FingerUp(0, {139, 98});
    // No "click:area" appears, since the press became a drag. The area lies under the release as
    // well, so it receives the drop of its own drag, between the up and the end.
    EXPECT_THAT(log, ElementsAre("enter:area", "down:area", "begin:area", "drag:area", "drag:area",
                                 "up:area", "drop:area", "end:area", "exit:area"));
}

TEST_F(RoutingTest, TwoFingersHoldTwoButtonsAtOnce) {
    Image* a = Box(&canvas->transform(), "a", Place::At({0, 0}, {100, 100}, {120, 120}));
    Image* b = Box(&canvas->transform(), "b", Place::At({0, 0}, {400, 100}, {120, 120}));
    auto* ha = a->gameObject().AddComponent<Holder>();
    auto* hb = b->gameObject().AddComponent<Holder>();
    FingerDown(0, {160, 160});
    FingerDown(1, {460, 160});
    EXPECT_TRUE(ha->is_pressed);
    EXPECT_TRUE(hb->is_pressed);
    // Sliding off the button keeps it held while the finger stays down.
    FingerMove(1, {700, 500});
    EXPECT_TRUE(hb->is_pressed);
    FingerUp(0, {160, 160});
    EXPECT_FALSE(ha->is_pressed);
    EXPECT_TRUE(hb->is_pressed);
    // The finger is far from b, which covers x 400..520, y 100..220. The up goes to the element
    // that was pressed, not to what lies under the pointer; otherwise the button would stay held.
    FingerUp(1, {700, 500});
    EXPECT_FALSE(hb->is_pressed);
}

TEST_F(RoutingTest, ATapWithinOneFrameStillClicks) {
    Button* button = UiBuilder::MakeButton(&canvas->transform(), "b",
                                           Place::At({0, 0}, {300, 300}, {200, 100}), "OK");
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // Both phases are injected before a single Step, so reading just the final state of the touch
    // would miss the tap. The mouse button below is tested in the same way.
    Input::InjectTouch(4, TouchPhase::Began, {350, 350});
    Input::InjectTouch(4, TouchPhase::Ended, {350, 350});
    Step();
    EXPECT_EQ(clicks, 1);
    MouseTo({350, 350});
    Input::InjectMouseButton(0, true);
    Input::InjectMouseButton(0, false);
    Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(RoutingTest, QueriesTellWhetherAPointerIsOverTheInterface) {
    Box(&canvas->transform(), "button", Place::At({0, 0}, {300, 300}, {200, 100}));
    UiBuilder::MakeText(&canvas->transform(), "label", Place::At({0, 0}, {600, 300}, {200, 100}),
                        "lets rays through");
    MouseTo({350, 350});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    MouseTo({650, 350});  // only the label, which does not catch rays
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::RaycastAt({350, 350})->name(), "button");
    EXPECT_EQ(EventSystem::RaycastAt({650, 350}), nullptr);
    // The mouse still rests on the label, so a true answer from IsAnyPointerOverGameObject has to
    // come from finger 2.
    FingerDown(2, {350, 350});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(2));
    EXPECT_TRUE(EventSystem::IsAnyPointerOverGameObject());
    FingerUp(2, {350, 350});
    EXPECT_EQ(EventSystem::Pointer(2), nullptr);
}

TEST_F(RoutingTest, DestroyingAnElementWhilePressedOrHoveredIsSafe) {
    struct SelfDestruct : Component, IPointerDownHandler {
        // The element goes away inside its own handler, while the press is still being delivered.
        void OnPointerDown(PointerEventData&) override { DestroyImmediate(&gameObject()); }
    };
    Image* a = LoggedBox(&canvas->transform(), "a", {400, 360}, {200, 200});
    a->gameObject().AddComponent<SelfDestruct>();
    Image* b = LoggedBox(&canvas->transform(), "b", {800, 360}, {200, 200});
    FingerDown(0, {400, 360});
    // The finger keeps moving, past the drag threshold and on to b, though the element it pressed
    // is gone.
    FingerMove(0, {420, 360});
    FingerMove(0, {800, 360});
    MouseTo({800, 360});
    // At this point the finger and the mouse are both over b; the frames, release and mouse move
    // that follow must cope with its absence.
    Destroy(&b->gameObject());
    Step(2);
    FingerUp(0, {800, 360});
    MouseTo({100, 100});
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "down:a"), 1);
}

TEST_F(RoutingTest, NothingGoesToInactiveOrDisabledHandlers) {
    Image* a = LoggedBox(&canvas->transform(), "a", {400, 360}, {200, 200});
    // First case: the object is active but its handler is disabled.
    a->gameObject().GetComponent<EventLog>()->SetEnabled(false);
    FingerDown(0, {400, 360});
    FingerUp(0, {400, 360});
    // Second case: the handler is enabled on an inactive object. Deactivating comes first, so the
    // two are not both on between the presses.
    a->gameObject().SetActive(false);
    a->gameObject().GetComponent<EventLog>()->SetEnabled(true);
    FingerDown(0, {400, 360});
    FingerUp(0, {400, 360});
    EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace by
