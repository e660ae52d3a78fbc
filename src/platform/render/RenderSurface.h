#pragma once

namespace by {

// Where the renderer's frames go: an OpenGL context with a drawable to present into. The
// window provides it; the renderer needs nothing else of the window.
class RenderSurface {
  public:
    virtual ~RenderSurface() = default;

    virtual bool gles() const = 0;
    virtual void MakeCurrent() = 0;
    virtual void SwapBuffers() = 0;
    // Size of the drawable in pixels.
    virtual void DrawableSize(int& width, int& height) const = 0;
    // Nothing needs drawing while nobody can see it.
    virtual bool minimized() const = 0;
};

}  // namespace by
