/*
 * Owns an SDL window with its OpenGL context and wraps the SDL calls that act on them. Open fills
 * an Impl step by step (video subsystem, window, context, version check) and hands it to a Window
 * only when these steps have worked. On a failure the Impl is dropped, and its destructor undoes
 * just the steps that were done. The other methods use the handles without checking them again.
 */
#include "platform/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

#include "platform/app/Debug.h"
#include "platform/render/Texture.h"

namespace by {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;
    bool videoStarted = false;

    // Undone in the reverse order of Open: the context goes before its window, the video subsystem
    // last. SDL counts the starts of a subsystem, so it is stopped here only if this object's own
    // start succeeded.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// SDL reads these attributes when it creates the window and the context, so this must run before
// both. They are global to SDL, hence the reset: nothing set for an earlier window carries over.
void RequestContext(bool gles) {
    SDL_GL_ResetAttributes();
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn into a frame buffer of the renderer's own; the window's buffer only
    // receives the finished picture, so it needs no depth.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

bool VersionIsEnough(bool gles) {
    int version = epoxy_gl_version();
    if (gles) return !epoxy_is_desktop_gl() && version >= 30;
    return epoxy_is_desktop_gl() && version >= 33;
}

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::shared_ptr<Window> Window::Open(const WindowOptions& o, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    impl->videoStarted = true;
    impl->gles = o.gles;
    RequestContext(o.gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    o.width, o.height, flags);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string(o.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") +
                SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    if (!VersionIsEnough(o.gles)) {
        error = std::string("OpenGL version too old: ") +
                reinterpret_cast<const char*>(glGetString(GL_VERSION));
        return nullptr;
    }
    // The interval belongs to the current context, so this comes after MakeCurrent. A refusal is
    // only logged, as the window works without vsync.
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync) Debug::Log("vsync not available");
    Debug::Log(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
               ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return std::shared_ptr<Window>(new Window(std::move(impl)));
}

bool Window::gles() const {
    return impl_->gles;
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(impl_->window);
}

void Window::DrawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
}

void Window::WindowSize(int& w, int& h) const {
    SDL_GetWindowSize(impl_->window, &w, &h);
}

unsigned Window::id() const {
    return SDL_GetWindowID(impl_->window);
}

bool Window::minimized() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool Window::fullscreen() const {
    // The constant holds the plain full screen bit as well as its own, so either kind of full
    // screen counts.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Debug::Log(std::string("fullscreen not available: ") + SDL_GetError());
}

bool Window::vsync() const {
    // Asks about the current context; adaptive sync, reported as -1, counts as on.
    return SDL_GL_GetSwapInterval() != 0;
}

void Window::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) Debug::Log("vsync not available");
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window, title.c_str());
}

void Window::SetSize(int width, int height) {
    SDL_SetWindowSize(impl_->window, width, height);
}

bool Window::SetIcon(const Texture& picture) {
    int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Textures keep the bottom row first, pictures for the system start at the top.
    const uint8_t* src = picture.pixels().data();
    auto* dst = static_cast<uint8_t*>(surface->pixels);
    // Row y of the surface comes from row h - 1 - y: with h = 4, row 0 takes row 3. The surface's
    // pitch may exceed w * 4 bytes, while the source is read as tightly packed four-byte pixels.
    for (int y = 0; y < h; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * surface->pitch,
                    src + static_cast<size_t>(h - 1 - y) * w * 4, static_cast<size_t>(w) * 4);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_SetWindowIcon(impl_->window, surface);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace by
