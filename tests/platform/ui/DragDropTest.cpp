#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Events as "event:object#pointer"; a drop also names the dragged object. Repeated drags of
// one pointer are logged once.
class Recorder {
  public:
    void Add(const std::string& s) {
        if (s.rfind("drag:", 0) == 0 && std::find(log.begin(), log.end(), s) != log.end()) return;
        log.push_back(s);
    }
    std::vector<std::string> log;
};

std::string Tag(const std::string& what, const Component& c, const PointerEventData& e) {
    return what + ":" + c.gameObject().name() + "#" + std::to_string(e.pointerId);
}

// A block in the palette: dragged, and clicked when only tapped.
class Source : public Component,
               public IPointerClickHandler,
               public IBeginDragHandler,
               public IDragHandler,
               public IEndDragHandler {
  public:
    explicit Source(Recorder* r) : r_(r) {}
    void OnPointerClick(PointerEventData& e) override { r_->Add(Tag("click", *this, e)); }
    void OnBeginDrag(PointerEventData& e) override { r_->Add(Tag("begin", *this, e)); }
    void OnDrag(PointerEventData& e) override { r_->Add(Tag("drag", *this, e)); }
    void OnEndDrag(PointerEventData& e) override { r_->Add(Tag("end", *this, e)); }

  private:
    Recorder* r_;
};

// A place in the bar that takes what is dropped on it.
class Slot : public Component, public IDropHandler {
  public:
    explicit Slot(Recorder* r) : r_(r) {}
    void OnDrop(PointerEventData& e) override {
        std::string dragged = e.pointerDrag ? e.pointerDrag->name() : "nothing";
        r_->Add(Tag("drop", *this, e) + "<-" + dragged);
    }

  private:
    Recorder* r_;
};

// A palette of two blocks above a bar of two slots; slot1 holds a picture of what it holds,
// which catches rays but handles nothing.
class DragDropTest : public test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
        Transform* c = &canvas->transform();
        for (auto [name, x] : {std::pair{"blockA", 200.0f}, std::pair{"blockB", 400.0f}})
            Box(c, name, Place::At({0, 0}, {x - 40, 460}, {80, 80}))
                ->gameObject()
                .AddComponent<Source>(&rec);
        for (auto [name, x] : {std::pair{"slot1", 200.0f}, std::pair{"slot2", 600.0f}}) {
            Image* slot = Box(c, name, Place::At({0, 0}, {x - 50, 100}, {100, 100}));
            slot->gameObject().AddComponent<Slot>(&rec);
            if (x == 200.0f) Box(&slot->transform(), "picture", Place::Fill(10, 10, 10, 10));
        }
        Step();
    }
    Recorder rec;
};

TEST_F(DragDropTest, TwoFingersDragTwoBlocksAtOnce) {
    Input::InjectTouch(0, TouchPhase::Began, {200, 500});
    Input::InjectTouch(1, TouchPhase::Began, {400, 500});
    Step();
    // Both past the threshold in one frame, then on their ways.
    Input::InjectTouch(0, TouchPhase::Moved, {200, 470});
    Input::InjectTouch(1, TouchPhase::Moved, {430, 500});
    Step();
    EXPECT_THAT(rec.log,
                ElementsAre("begin:blockA#0", "drag:blockA#0", "begin:blockB#1", "drag:blockB#1"));
    rec.log.clear();
    Input::InjectTouch(0, TouchPhase::Moved, {200, 150});  // over slot1's picture
    Input::InjectTouch(1, TouchPhase::Moved, {900, 400});  // over nothing
    Step();
    // Finger 1 is let go over nothing first: it ends with no drop; finger 0 then drops.
    FingerUp(1, {900, 400});
    FingerUp(0, {200, 150});
    EXPECT_THAT(rec.log, ElementsAre("drag:blockA#0", "drag:blockB#1", "end:blockB#1",
                                     "drop:slot1#0<-blockA", "end:blockA#0"));
}

TEST_F(DragDropTest, TheMouseDragsAndDropsToo) {
    MouseTo({400, 500});
    MouseButton(true);
    MouseTo({500, 300});
    MouseTo({600, 150});
    MouseButton(false);
    EXPECT_THAT(rec.log, ElementsAre("begin:blockB#-1", "drag:blockB#-1", "drop:slot2#-1<-blockB",
                                     "end:blockB#-1"));
}

TEST_F(DragDropTest, ATapIsAClickAndADragBackIsNone) {
    struct Case {
        const char* what;
        Vector2 via;
        std::vector<std::string> expect;
    } cases[] = {
        {"within the threshold", {205, 503}, {"click:blockA#0"}},
        {"out and back", {200, 300}, {"begin:blockA#0", "drag:blockA#0", "end:blockA#0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec.log.clear();
        FingerDown(0, {200, 500});
        FingerMove(0, c.via);
        FingerUp(0, {200, 500});
        EXPECT_EQ(rec.log, c.expect);
    }
    // Nothing to drag: a press on a slot neither drags nor drops.
    rec.log.clear();
    FingerDown(2, {600, 150});
    FingerMove(2, {200, 150});
    FingerUp(2, {200, 150});
    EXPECT_THAT(rec.log, IsEmpty());
}

}  // namespace
}  // namespace by
