/*
 * Loads the scene named in the static scene_to_load_after, which has to be set before Show runs,
 * and so before Start when show_on_start is on. With an empty name it logs and stays where it is.
 */
#include "ads/ShowInterstitial.h"

#include "platform/app/Debug.h"
#include "platform/core/SceneManager.h"

namespace by {

std::string ShowInterstitial::scene_to_load_after;
const RunStateReset ShowInterstitial::runStateReset_{"ShowInterstitial",
                                                     [] { scene_to_load_after.clear(); }};

void ShowInterstitial::Start() {
    if (show_on_start) Show();
}

void ShowInterstitial::Show() {
    if (scene_to_load_after.empty()) {
        Debug::Log("interstitial without a scene to go to");
        return;
    }
    SceneManager::LoadScene(scene_to_load_after);
}

}  // namespace by
