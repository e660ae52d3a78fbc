/*
 * Drives one interstitial through load, show and close, with the scene to open afterwards parked
 * in sceneToLoad while the advert is up. Scenes call MakeRequest ahead of time and Show later; the
 * SDK then reports back through the handlers set in FirstStart, where a close or a failed show
 * takes the parked scene and loads it. When no advert is loaded, Show with a scene changes scene
 * at once, so the game goes on without one. The overlay opened by ShowWithAdLoading is closed by
 * whichever handler runs first.
 */
#include "ads/MyAdmobInterstitial.h"

#include "ads/AdRequestRules.h"
#include "ads/MyAdmobInitialize.h"
#include "ads/MyConsent.h"
#include "ads/SingleInstance.h"
#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/core/SceneManager.h"

namespace by {

void MyAdmobInterstitial::Start() {
    if (ClaimInstance(this, instance)) FirstStart();
}

void MyAdmobInterstitial::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MyAdmobInterstitial::OnApplicationQuit() {
    GetRidOfInterstitial();
}

void MyAdmobInterstitial::FirstStart() {
    adUnitId = MyAdmobInitialize::myAdmobIds ? MyAdmobInitialize::myAdmobIds->interstitial_id : "";
    // Without consent at the first start the run has no interstitials at all.
    if (MyConsent::myConsentStatus == MyConsent::UNKNOWN) return;
    interstitial = std::make_unique<InterstitialAd>(adUnitId);
    interstitial->OnAdLoaded = [this] {
        Debug::Log("HandleAdLoaded event received INTERSTITIAL");
        CloseAdLoadingCanvas();
    };
    interstitial->OnAdFailedToLoad = [this](const std::string& message) {
        Debug::Log("HandleFailedToReceiveAd event INTERSTITIAL received with message: " + message);
        CloseAdLoadingCanvas();
    };
    interstitial->OnAdOpening = [this] {
        Debug::Log("HandleAdOpened event INTERSTITIAL received");
        CloseAdLoadingCanvas();
    };
    interstitial->OnAdClosed = [this] { HandleClosed(); };
    interstitial->OnAdLeavingApplication = [this] {
        Debug::Log("HandleAdLeavingApplication INTERSTITIAL event received");
        CloseAdLoadingCanvas();
    };
    // The network may refuse to show what it said was loaded: the next scene comes at once.
    interstitial->OnAdFailedToShow = [this](const std::string& message) {
        LoadAfterFailedShow(message);
    };
}

void MyAdmobInterstitial::MakeRequest() {
    if (Application::isEditor()) {
        Debug::Log("INTERSTITIAL would be request");
        return;
    }
    // Null when consent was unknown at the first start, or once the application has quit.
    if (!interstitial) return;
    if (interstitial->IsLoaded()) {
        Debug::Log("INTERSTITIAL requesting while loaded");
        return;
    }
    // Consent is read again here, so an object made earlier may still get no request.
    std::optional<AdRequest> request = BuildAdRequest(AdFormat::Interstitial);
    if (request) interstitial->LoadAd(*request);
}

void MyAdmobInterstitial::Show() {
    if (HoldsLoadedAdvert()) interstitial->Show();
}

void MyAdmobInterstitial::ShowWithAdLoading() {
    if (!HoldsLoadedAdvert()) return;
    overlay_.Open(canvasAdLoading);
    interstitial->Show();
}

void MyAdmobInterstitial::Show(const std::string& sceneToLoadAfter) {
    if (Application::isEditor()) {
        Debug::Log("INTERSTITIAL would be SHOW with scene");
        SceneManager::LoadScene(sceneToLoadAfter);
        return;
    }
    if (HoldsLoadedAdvert()) {
        // Stored before the call, since HandleClosed or LoadAfterFailedShow reads it, possibly
        // from within Show.
        sceneToLoad = sceneToLoadAfter;
        interstitial->Show();
        return;
    }
    SceneManager::LoadScene(sceneToLoadAfter);
}

void MyAdmobInterstitial::LoadAfterFailedShow(const std::string& message) {
    Debug::Log(message);
    CloseAdLoadingCanvas();
    // Empty when the advert was shown without a scene to follow.
    if (sceneToLoad.empty()) return;
    // Copied and cleared before loading, so a second event cannot load the same scene again.
    std::string next = sceneToLoad;
    sceneToLoad.clear();
    SceneManager::LoadScene(next);
}

void MyAdmobInterstitial::HandleClosed() {
    Debug::Log("HandleAdClosed event INTERSTITIAL received");
    if (!sceneToLoad.empty()) {
        std::string next = sceneToLoad;
        sceneToLoad.clear();
        SceneManager::LoadScene(next);
    }
    CloseAdLoadingCanvas();
    // The flag is cleared first, so one setting leads to one request.
    if (request_on_close) {
        request_on_close = false;
        MakeRequest();
    }
}

void MyAdmobInterstitial::CloseAdLoadingCanvas() {
    overlay_.Close();
}

void MyAdmobInterstitial::GetRidOfInterstitial() {
    if (!interstitial) return;
    interstitial->Destroy();
    interstitial.reset();
}

void LoadInterstitial::Start() {
    if (load_on_start) Load();
}

// With both flags on, OnEnable and Start each ask; MakeRequest turns the second away only if an
// advert is loaded by then.
void LoadInterstitial::OnEnable() {
    if (load_on_enable) Load();
}

void LoadInterstitial::Load() {
    if (MyAdmobInterstitial::instance) MyAdmobInterstitial::instance->MakeRequest();
}

}  // namespace by
