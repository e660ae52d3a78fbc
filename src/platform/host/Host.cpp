#include "platform/host/Host.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Assets.h"
#include "platform/app/Debug.h"
#include "platform/app/FreedMemory.h"
#include "platform/app/InstanceLock.h"
#include "platform/app/Prefs.h"
#include "platform/app/ProcessMemory.h"
#include "platform/app/QuotedText.h"
#include "platform/app/RunState.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/render/RenderSystem.h"

namespace by {

namespace {
std::vector<Host::FrameHook>& Hooks() {
    static std::vector<Host::FrameHook> hooks;
    return hooks;
}
}  // namespace

void Host::AddFrameHook(FrameHook hook) {
    Hooks().push_back(std::move(hook));
}
void Host::ClearFrameHooks() {
    Hooks().clear();
}

namespace {
const RunStateReset kReset{"Host", &Host::ClearFrameHooks};
}  // namespace

std::string Host::Configure(const CommandLine& cmd) {
    CommandLine::SetCurrent(cmd);
    if (auto dir = cmd.Get("--data-dir")) Application::SetPersistentDataPath(*dir);
    if (auto dir = cmd.Get("--assets")) Assets::SetRoot(*dir);
    Application::SetEditor(cmd.Has("--dev"));
    if (std::string error = Application::PrepareDataFolder(); !error.empty()) return error;
    // Before anything of the folder is touched: a second game on it would overwrite the
    // first one's settings and saves.
    if (std::string error = InstanceLock::Acquire(Application::persistentDataPath());
        !error.empty())
        return error;
    Debug::SetLogFile(Application::persistentDataPath() + "/blockyard.log");
    Debug::Log("data folder: " + Application::persistentDataPath());
    // Without the shipped files the world would be empty and every loader would complain
    // on its own; one line says what is really wrong.
    if (std::string error = Assets::CheckRoot(); !error.empty()) return error;
    Prefs::Load();
    return "";
}

namespace {

// With --stats, what handing the memory back took and gave: it falls between two frames, into
// the next one's wall time.
void ReturnFreedMemory(bool logged) {
    using Clock = std::chrono::steady_clock;
    if (!logged || !FreedMemory::asked()) {
        FreedMemory::ReturnIfAsked();
        return;
    }
    const auto start = Clock::now();
    const size_t before = ResidentBytes();
    FreedMemory::ReturnIfAsked();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    char line[128];
    std::snprintf(line, sizeof line, "stats: freed memory returned in %.1f ms: %zu -> %zu MB", ms,
                  before / 1000000, ResidentBytes() / 1000000);
    Debug::Log(line);
}

}  // namespace

int Host::Run(const CommandLine& cmd, const std::function<void()>& registerScenes) {
    if (std::string error = Configure(cmd); !error.empty()) {
        Debug::Log(error);
        Debug::SetLogFile("");
        return InstanceLock::refused() ? 1 : 2;
    }
    registerScenes();
    bool headless = cmd.Has("--headless");
    const bool statsShown = cmd.Has("--stats");
    long frames = cmd.GetInt("--frames").value_or(-1);
    auto fixedDt = cmd.GetFloat("--dt");
    std::string first = cmd.Get("--scene", SceneManager::GetSceneNameByBuildIndex(0));
    if (!SceneManager::HasScene(first)) {
        Debug::Log("unknown scene: " + QuotedText(first));
        return 2;
    }

    std::optional<InputScript> script;
    if (auto file = cmd.Get("--play")) {
        std::string error;
        script = InputScript::Load(*file, error);
        if (!script) {
            Debug::Log(error);
            return 2;
        }
    }
    std::string screenshot = cmd.Get("--screenshot", "");
    if (headless && !screenshot.empty()) {
        Debug::Log("--screenshot needs a window (not --headless)");
        return 2;
    }

    int exitCode = 0;
    {
        Engine engine;
        if (!AddSubsystems(engine, cmd, headless)) return 1;
        RenderSystem* render = engine.GetSubsystem<RenderSystem>();
        std::unique_ptr<InputScriptPlayer> player;
        if (script) {
            player = std::make_unique<InputScriptPlayer>(
                std::move(*script), [render](const std::string& path) {
                    return render && render->SaveScreenshot(path);
                });
        }
        engine.LoadSceneNow(first);
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        // Headless runs without --dt step at 60 frames a second of game time.
        float headlessDt = 1.0f / 60.0f;
        for (long n = 0; frames < 0 || n < frames; ++n) {
            float dt;
            if (fixedDt) {
                dt = static_cast<float>(*fixedDt);
            } else if (headless) {
                dt = headlessDt;
            } else {
                auto now = Clock::now();
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
            }
            engine.Step(dt);
            for (auto& hook : Hooks()) hook(engine);
            // Between frames, when something let much go (a streamed patch settled).
            ReturnFreedMemory(statsShown);
            if (player && !player->Advance()) {
                Debug::Log(player->error());
                exitCode = 1;
                break;
            }
            if (engine.quitRequested()) break;
        }
        if (!screenshot.empty() && exitCode == 0) {
            // SaveScreenshot logs the reason when it fails.
            if (render->SaveScreenshot(screenshot)) {
                Debug::Log("screenshot saved: " + screenshot);
            } else {
                exitCode = 1;
            }
        }
        engine.Quit();
        // A run that could not keep the player's settings did not do all it was asked.
        if (!Prefs::Save() && exitCode == 0) exitCode = 1;
        ClearFrameHooks();
    }
    Debug::SetLogFile("");
    InstanceLock::Release();
    return exitCode;
}

}  // namespace by
