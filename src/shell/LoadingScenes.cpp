/*
 * Changes scenes at normal speed and keeps the name of the scene being left, so that a back button
 * can return to it. Trips through the interstitial first store where to go afterwards.
 */
#include "shell/LoadingScenes.h"

#include "ads/ShowInterstitial.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace by {

namespace {
void LeaveFor(const std::string& name) {
    Time::timeScale = 1.0f;
    // A name the build does not know changes nothing, the way back included.
    if (!SceneManager::HasScene(name)) {
        SceneManager::LoadScene(name);  // logs it
        return;
    }
    LoadingScenes::prevSceneName = SceneManager::GetActiveScene().name();
    SceneManager::LoadScene(name);
}
}  // namespace

void LoadingScenes::LoadScene(const std::string& name) {
    LeaveFor(name);
}

void LoadingScenes::LoadSceneInterstitial(const std::string& name) {
    ShowInterstitial::scene_to_load_after = name;
    LeaveFor("interstitial");
}

void LoadingScenes::RepeatSceneInterstitial() {
    // Read while the level is still the active scene, so the level itself is opened again.
    ShowInterstitial::scene_to_load_after = SceneManager::GetActiveScene().name();
    LeaveFor("interstitial");
}

void LoadingScenes::LoadPrevScene() {
    Time::timeScale = 1.0f;
    if (prevSceneName.empty()) return;
    // Bypasses LeaveFor, which would overwrite prevSceneName: after going from A to B and back, it
    // still names A.
    SceneManager::LoadScene(prevSceneName);
}

}  // namespace by
