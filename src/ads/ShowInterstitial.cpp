#include "ads/ShowInterstitial.h"

#include "ads/MyAdmobInterstitial.h"
#include "platform/core/SceneManager.h"

namespace by {

void ShowInterstitial::Start() {
    if (show_on_start) Show();
}

void ShowInterstitial::Show() {
    if (scene_to_load_after.empty()) {
        if (MyAdmobInterstitial::instance) MyAdmobInterstitial::instance->Show();
        return;
    }
    Show(scene_to_load_after);
}

void ShowInterstitial::Show(const std::string& sceneToLoadAfter) {
    if (MyAdmobInterstitial::instance) {
        MyAdmobInterstitial::instance->Show(sceneToLoadAfter);
    } else {
        SceneManager::LoadScene(sceneToLoadAfter);
    }
}

void ShowInterstitial::JustShow() {
    if (MyAdmobInterstitial::instance) MyAdmobInterstitial::instance->ShowWithAdLoading();
}

}  // namespace by
