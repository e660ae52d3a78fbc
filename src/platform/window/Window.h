#pragma once
#include <memory>
#include <string>

#include "platform/render/RenderSurface.h"

namespace by {

class Texture;

struct WindowOptions {
    std::string title = "Blockyard";
    int width = 1280;  // in screen units; the drawable may hold more pixels on high-DPI screens
    int height = 720;
    bool hidden = false;  // for render tests: a context without a visible window
    bool gles = false;    // OpenGL ES 3.0 instead of OpenGL 3.3 core
    bool vsync = true;
};

// The game's one window and its OpenGL context. Everything else reaches the window through
// this class, so SDL stays inside the window and input back ends.
class Window : public RenderSurface {
  public:
    // Opens the window and makes its context current. Null, with the reason in error, when
    // the display or the requested OpenGL version is not available.
    static std::shared_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool gles() const override;
    void MakeCurrent() override;
    void SwapBuffers() override;
    // Size of the OpenGL drawable in pixels, and of the window in the units the system
    // reports pointer positions in.
    void DrawableSize(int& width, int& height) const override;
    void WindowSize(int& width, int& height) const;
    unsigned id() const;
    bool minimized() const override;
    bool fullscreen() const;
    void SetFullscreen(bool on);
    bool vsync() const;
    void SetVsync(bool on);
    void SetTitle(const std::string& title);
    // In screen units, as the user would drag it.
    void SetSize(int width, int height);
    // A picture for the title bar and task list; false when it cannot be used.
    bool SetIcon(const Texture& picture);

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace by
