/*
 * Gives interface tests an engine with a UiSystem, helpers that play input into it, and a
 * component that records the pointer events it receives. Each input helper injects one event and
 * then steps one frame, so a test can check the outcome as soon as the call returns. A gesture is
 * therefore a sequence of calls, with a tap taking two frames.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace by::test {

// An engine with the interface subsystem on a screen of the size the test sets.
class UiTest : public EngineTest {
  protected:
    // The base comes first because it provides the engine used below. Derived fixtures call this
    // before they build a canvas.
    void SetUp() override {
        EngineTest::SetUp();
        SetScreen(1280, 720);
        engine->AddSubsystem(std::make_unique<UiSystem>());
    }
    // Writes the global screen size without stepping, so the drawn result follows with the next
    // frame.
    static void SetScreen(int w, int h) {
        Screen::width = w;
        Screen::height = h;
    }

    // Fingers and the mouse, one frame per call.
    void FingerDown(int id, Vector2 p) {
        Input::InjectTouch(id, TouchPhase::Began, p);
        Step();
    }
    // The finger jumps straight to p in a single frame; for a gradual drag, call this several
    // times.
    void FingerMove(int id, Vector2 p) {
        Input::InjectTouch(id, TouchPhase::Moved, p);
        Step();
    }
    void FingerUp(int id, Vector2 p) {
        Input::InjectTouch(id, TouchPhase::Ended, p);
        Step();
    }
    void MouseTo(Vector2 p) {
        Input::InjectMouseMove(p);
        Step();
    }
    // Takes no position, so move the mouse with MouseTo first.
    void MouseButton(bool down) {
        Input::InjectMouseButton(0, down);
        Step();
    }

    // A plain element with a picture that catches rays (white, no texture).
    static Image* Box(Transform* parent, const std::string& name, Place place) {
        return UiBuilder::MakeImage(parent, name, place, nullptr, Color::white());
    }
};

// Writes every pointer event it gets as "event:object" into a shared log.
class EventLog : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
  public:
    // The log is not owned and must outlive this component. Several objects can share one, which
    // shows the order of events between them.
    explicit EventLog(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData& e) override {
        Add("drag");
        // Holds only the latest drag's movement; earlier ones are overwritten.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }
    Vector2 lastDelta;

  private:
    // A press on an object named "a" adds "down:a".
    void Add(const std::string& what) { log_->push_back(what + ":" + gameObject().name()); }
    std::vector<std::string>* log_;
};

}  // namespace by::test
