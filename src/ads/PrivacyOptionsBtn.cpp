/*
 * Removes the button when the consent flag puts the user outside the region; otherwise a tap takes
 * the banner down and loads the consent scene.
 */
#include "ads/PrivacyOptionsBtn.h"

#include "ads/MyAdmobBanner.h"
#include "ads/MyConsent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

namespace by {

void PrivacyOptionsBtn::Start() {
    if (!MyConsent::isRequestLocationInEeaOrUnknown) {
        Destroy(&gameObject());
        return;
    }
    if (auto* b = gameObject().GetComponent<Button>())
        b->onClick.AddListener([this] { OpenConsentScene(); });
}

void PrivacyOptionsBtn::OpenConsentScene() {
    if (MyAdmobBanner* banner = MyAdmobBanner::instance) {
        banner->GetRidOfBanner();
        Destroy(&banner->gameObject());
        // Cleared by hand, so nothing reaches the banner through it once its object is given up.
        MyAdmobBanner::instance = nullptr;
    }
    // Set before the load, because MyConsent::Start passes it to the library.
    MyConsent::displayFormAnyway = true;
    SceneManager::LoadScene("consent");
}

}  // namespace by
