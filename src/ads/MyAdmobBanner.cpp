/*
 * Builds one banner view at the first start and afterwards toggles its visibility until the
 * application quits. Two flags settle what is seen: loaded, set by the SDK's callback, and
 * allowShowBanner, the latest wish of a scene; the banner is shown once both hold. The ids must
 * have been parsed before Start runs, since the unit id is copied there once. The small components
 * at the end pass on their wishes outside the editor and do nothing when no controller exists.
 */
#include "ads/MyAdmobBanner.h"

#include "ads/AdRequestRules.h"
#include "ads/MyAdmobInitialize.h"
#include "ads/MyConsent.h"
#include "ads/SingleInstance.h"
#include "platform/ads/MobileAds.h"
#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/Screen.h"

namespace by {

void MyAdmobBanner::Start() {
    if (ClaimInstance(this, instance)) FirstStart();
}

void MyAdmobBanner::OnDestroy() {
    // The next scene's controller takes over rather than a call into a freed one.
    if (instance == this) instance = nullptr;
}

void MyAdmobBanner::OnApplicationQuit() {
    GetRidOfBanner();
}

void MyAdmobBanner::FirstStart() {
    adUnitId = MyAdmobInitialize::myAdmobIds ? MyAdmobInitialize::myAdmobIds->banner_id : "";
    RequestBanner();
}

// Falls back to the full screen width when the safe area's width is not positive; 1080 pixels at a
// scale of 3 give 360, and a fraction is cut off.
int MyAdmobBanner::RequestWidth() {
    float pixels =
        static_cast<float>(Screen::safeAreaWidth > 0 ? Screen::safeAreaWidth : Screen::width);
    return static_cast<int>(pixels / MobileAds::pixelScale());
}

void MyAdmobBanner::RequestBanner() {
    // Returning here leaves bannerView null, which the other methods test for.
    if (MyConsent::myConsentStatus == MyConsent::UNKNOWN) return;
    int width = RequestWidth();
    Debug::Log("requesting width: " + std::to_string(width));
    AdSize size = AdSize::AnchoredAdaptive(width);
    bannerView = std::make_unique<BannerView>(adUnitId, size, AdPosition::Bottom);
    bannerView->OnAdLoaded = [this] {
        Debug::Log("HandleAdLoaded event received");
        loaded = true;
        if (allowShowBanner) bannerView->Show();
    };
    bannerView->OnAdFailedToLoad = [](const std::string& message) {
        Debug::Log("HandleFailedToReceiveAd event received with message: " + message);
    };
    bannerView->OnAdOpening = [] { Debug::Log("HandleAdOpened event received"); };
    bannerView->OnAdClosed = [] { Debug::Log("HandleAdClosed event received"); };
    bannerView->OnAdLeavingApplication = [] {
        Debug::Log("HandleAdLeavingApplication event received");
    };
    // The handlers are attached before the load, so that no event of it is missed.
    std::optional<AdRequest> request = BuildAdRequest(AdFormat::Banner);
    if (request) bannerView->LoadAd(*request);
}

void MyAdmobBanner::AddTestDevices(AdRequest& req) {
    by::AddTestDevices(req);
}

void MyAdmobBanner::ShowBanner(bool shouldShow) {
    // Recorded even before a banner exists or has loaded, so that OnAdLoaded can honour it.
    allowShowBanner = shouldShow;
    if (!bannerView) return;
    if (!shouldShow) {
        bannerView->Hide();
    } else if (loaded) {
        bannerView->Show();
    }
}

void MyAdmobBanner::GetRidOfBanner() {
    if (!bannerView) return;
    bannerView->Hide();
    bannerView->Destroy();
    bannerView.reset();
}

void ShowHideBanner::Start() {
    if (!Application::isEditor() && MyAdmobBanner::instance)
        MyAdmobBanner::instance->ShowBanner(show);
}

void ShowBannerOnEnable::OnEnable() {
    if (!Application::isEditor() && MyAdmobBanner::instance)
        MyAdmobBanner::instance->ShowBanner(true);
}

void HideBannerOnDisable::OnDisable() {
    if (!Application::isEditor() && MyAdmobBanner::instance)
        MyAdmobBanner::instance->ShowBanner(false);
}

}  // namespace by
