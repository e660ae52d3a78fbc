#pragma once
#include <memory>

#include "platform/core/Subsystem.h"
#include "platform/input/SdlCursor.h"
#include "platform/input/SdlInput.h"

namespace by {

class Window;

// The window's part of each frame: at the start, the system's events (input, resizing,
// closing) before InputSystem applies them; at the end, the cursor and full screen the game
// asked for (setting Screen::fullScreen switches full screen).
class WindowSystem : public Subsystem {
  public:
    explicit WindowSystem(std::shared_ptr<Window> window);
    ~WindowSystem() override;

    int priority() const override { return -200; }
    void BeginFrame() override;
    void EndFrame() override;

    Window& window() { return *window_; }
    const std::shared_ptr<Window>& sharedWindow() const { return window_; }
    bool showsCustomCursor() const { return cursor_.custom(); }

  private:
    void UpdateScreen();

    std::shared_ptr<Window> window_;
    SdlInput input_;
    SdlCursor cursor_;
    bool fullscreen_ = false;
};

}  // namespace by
