#pragma once

#include "platform/core/Subsystem.h"

namespace by {

class RenderSystem;

// The desktop's display keys. Before the frame is drawn, F3 shows or hides the debug overlay
// and F11 switches full screen (both seen in the same frame); after it is drawn, F12 writes
// that picture as a numbered screenshot into the data folder.
class DisplayKeys : public Subsystem {
  public:
    explicit DisplayKeys(RenderSystem* render) : render_(render) {}

    int priority() const override { return 1100; }
    void AfterLateUpdate() override;
    void EndFrame() override;

  private:
    RenderSystem* render_;
};

}  // namespace by
