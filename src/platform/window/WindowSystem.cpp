/*
 * Carries state between the window and the static Screen values around each frame. BeginFrame
 * refreshes the sizes, then drains SDL's queue, offering each event to the input, then the
 * gamepads, and last to its own handling of quitting and resizing. EndFrame goes the other way and
 * applies what was written to Screen during the frame.
 */
#include "platform/window/WindowSystem.h"

#include <SDL.h>

#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/window/Window.h"

namespace by {

WindowSystem::WindowSystem(std::shared_ptr<Window> window) : window_(std::move(window)) {
    // Both sides start from the window's real state, so the first EndFrame switches nothing unless
    // Screen was changed meanwhile.
    fullscreen_ = window_->fullscreen();
    Screen::fullScreen = fullscreen_;
    vsync_ = window_->vsync();
    Screen::vSync = vsync_;
    Screen::focused = true;
    UpdateScreen();
}

WindowSystem::~WindowSystem() = default;

void WindowSystem::StartGamepads() {
    gamepads_.Start();
}

void WindowSystem::UpdateScreen() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    window_->WindowSize(ww, wh);
    window_->DrawableSize(pw, ph);
    input_.SetSurface(ww, wh, pw, ph);
    // A drawable without area leaves the last usable size in Screen, so code dividing by it does
    // not meet a new zero.
    if (pw > 0 && ph > 0) {
        Screen::width = pw;
        Screen::height = ph;
    }
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) Screen::dpi = ddpi;
}

void WindowSystem::BeginFrame() {
    UpdateScreen();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) {
            // Away from the game (another window, minimised) and back; the input back end
            // also sees the focus going, to let go of held keys.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                Screen::focused = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                Screen::focused = !window_->minimized();
        }
        // The first handler to take an event ends its journey, which is why the focus is noted
        // above, before either can claim it.
        if (input_.Handle(e) || gamepads_.Handle(e)) continue;
        if (e.type == SDL_QUIT) {
            Application::Quit();
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
        }
    }
}

void WindowSystem::EndFrame() {
    if (Screen::fullScreen != fullscreen_) {
        window_->SetFullscreen(Screen::fullScreen);
        fullscreen_ = Screen::fullScreen;
    }
    if (Screen::vSync != vsync_) {
        window_->SetVsync(Screen::vSync);
        vsync_ = Screen::vSync;
    }
    cursor_.Apply();
}

}  // namespace by
