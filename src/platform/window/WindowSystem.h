#pragma once
#include <memory>

#include "platform/core/Subsystem.h"
#include "platform/input/SdlCursor.h"
#include "platform/input/SdlGamepads.h"
#include "platform/input/SdlInput.h"

namespace by {

class Window;

// The window's part of each frame: at the start, the system's events (input, gamepads,
// resizing, closing) before InputSystem applies them; at the end, the cursor and full screen
// the game asked for (setting Screen::fullScreen switches full screen). The gamepad devices
// are reached only once StartGamepads is called (the game's run; tests leave them alone).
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
    // The hot spot the system was given for the game's cursor picture, in its pixels.
    Vector2Int cursorHotSpot() const { return cursor_.hotSpot(); }
    void StartGamepads();
    bool gamepadsStarted() const { return gamepads_.started(); }

  private:
    void UpdateScreen();

    std::shared_ptr<Window> window_;
    SdlInput input_;
    SdlCursor cursor_;
    SdlGamepads gamepads_;
    bool fullscreen_ = false;
    bool vsync_ = true;
};

}  // namespace by
