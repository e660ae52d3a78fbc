/*
 * Builds what a run needs for its picture and timing from the command line. The frame trace comes
 * first, for headless and windowed runs alike; a headless run then stops early, while a windowed
 * one opens the window, creates the renderer on it and hands the subsystems to the engine. A step
 * that fails ends the setup, and a trace added before it stays with the engine.
 */
#include "platform/host/DisplaySetup.h"

#include <memory>

#include "platform/app/Application.h"
#include "platform/app/Assets.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/core/Engine.h"
#include "platform/host/DisplayKeys.h"
#include "platform/render/FrameStats.h"
#include "platform/render/FrameTrace.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/window/SystemLocales.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace by {

namespace {
// A trace of every frame's phases, when the command line asks for one; false when its file
// cannot be written.
bool AddTrace(Engine& engine, const CommandLine& cmd) {
    const std::string path = cmd.Get("--trace", "");
    if (path.empty()) return true;
    auto trace = std::make_unique<FrameTraceSystem>(path);
    // The engine takes the trace only once its file is open; otherwise the unique_ptr frees it
    // here.
    if (!trace->open()) {
        Debug::Log("trace: cannot write " + path);
        return false;
    }
    engine.AddSubsystem(std::move(trace));
    return true;
}
}  // namespace

bool AddDisplaySubsystems(Engine& engine, const CommandLine& cmd, bool headless) {
    bool stats = cmd.Has("--stats");
    if (!AddTrace(engine, cmd)) return false;
    if (headless) {
        if (stats) engine.AddSubsystem(std::make_unique<FrameStatsSystem>(true));
        return true;
    }
    WindowOptions o;
    o.title = Application::productName;
    // Without the option, the size WindowOptions starts with stays.
    o.width = static_cast<int>(cmd.GetInt("--width").value_or(o.width));
    o.height = static_cast<int>(cmd.GetInt("--height").value_or(o.height));
    o.gles = cmd.Has("--gles");
    o.vsync = cmd.Get("--vsync", "on") == "on";
    if (o.width <= 0 || o.height <= 0) {
        Debug::Log("window: --width and --height must be above 0");
        return false;
    }
    std::string error;
    std::shared_ptr<Window> window = Window::Open(o, error);
    if (!window) {
        Debug::Log("window: " + error);
        return false;
    }
    if (Assets::Exists("icons/window.png")) {
        // An icon that fails to load is passed over; the window opens without it.
        if (auto icon = Texture::LoadAsset("icons/window.png")) window->SetIcon(*icon);
    }
    auto render = RenderSystem::Create(window, error);
    if (!render) {
        Debug::Log("renderer: " + error);
        return false;
    }
    // The system's own list of preferred languages beats the locale variables.
    Application::SetPreferredLocales(SystemLocales());
    auto windowSystem = std::make_unique<WindowSystem>(window);
    windowSystem->StartGamepads();
    engine.AddSubsystem(std::move(windowSystem));
    // DisplayKeys borrows the renderer through a raw pointer, taken here because the next line
    // moves render into the engine and leaves it null.
    engine.AddSubsystem(std::make_unique<DisplayKeys>(render.get()));
    engine.AddSubsystem(std::move(render));
    engine.AddSubsystem(std::make_unique<FrameStatsSystem>(stats));
    return true;
}

}  // namespace by
