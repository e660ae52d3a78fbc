/*
 * Slows the game when the exit popup appears and gives back full speed when the player returns to
 * it.
 */
#include "shell/ExitManager.h"

#include "platform/app/Application.h"
#include "platform/app/Prefs.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace by {

namespace {
constexpr float kCrawl = 0.01f;
}

void ExitManager::Awake() {
    Time::timeScale = kCrawl;
}

// Sets the crawl again, so a scale changed between Awake and Start does not last.
void ExitManager::Start() {
    Time::timeScale = kCrawl;
}

void ExitManager::ExitApp() {
    Prefs::Save();
    Application::Quit();
}

void ExitManager::Back() {
    Time::timeScale = 1.0f;
    Destroy(&gameObject());
}

}  // namespace by
