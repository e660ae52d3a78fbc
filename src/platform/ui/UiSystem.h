#pragma once
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/ui/EventSystem.h"

namespace by {

// The interface's place in the frame: pointer events before Update (BeforeUpdate), then after
// LateUpdate the layout of every canvas and the interface's draw list (Draw2D), canvases by
// sorting order and elements in hierarchy order. One exists per engine.
class UiSystem : public Subsystem {
  public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* current();

    int priority() const override { return 50; }
    void BeforeUpdate() override;
    void AfterLateUpdate() override;

    EventSystem& events() { return events_; }
    // Lays out every canvas and fills Draw2D now.
    void LayoutAndDraw();

  private:
    EventSystem events_;
};

}  // namespace by
