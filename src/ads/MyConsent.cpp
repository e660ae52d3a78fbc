/*
 * Asks the native consent library for the user's choice, keeps the answer in a static status and
 * then loads next_scene. Start sends the request, OnNativeMessage hands the reply to
 * MyConsentMessage, and Update counts the silence and gives up after kAnswerTimeout. Each way out
 * goes through MoveOn, whose flag stops that count.
 */
#include "ads/MyConsent.h"

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/bridge/NativeBridge.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace by {

void MyConsent::Start() {
    if (Application::isEditor()) {
        myConsentStatus = PERSONALIZED;
        MoveOn();
        return;
    }
    myConsentObject = NativeBridge::NewObject(kLibraryClass);
    if (myConsentObject) myConsentObject->Call("GetConsentInfo", {displayFormAnyway});
}

bool MyConsent::LibraryShowsForm() const {
    if (!myConsentObject) return false;
    NativeValue v = myConsentObject->Call("IsFormShowing", {});
    // A result that is not a bool counts as no form, so the timeout goes on running.
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
}

void MyConsent::Update() {
    if (movedOn_) return;
    // A user reading the form is never hurried; only a library that stays silent is.
    if (LibraryShowsForm()) return;
    // Unscaled, so a time scale of 0 does not stop the wait. Frames with the form up add nothing:
    // 4 s before it and 6 s after it make up the 10.
    waited_ += Time::unscaledDeltaTime;
    if (waited_ < kAnswerTimeout) return;
    Debug::Log("consent: no answer from the consent library, going on without adverts");
    myConsentStatus = UNKNOWN;
    MoveOn();
}

bool MyConsent::OnNativeMessage(const std::string& method, const std::string& text) {
    if (method != "MyConsentMessage") return false;
    MyConsentMessage(text);
    return true;
}

void MyConsent::MyConsentMessage(const std::string& msg) {
    if (msg == "PERSONALIZED") {
        myConsentStatus = PERSONALIZED;
    } else if (msg == "NON_PERSONALIZED") {
        myConsentStatus = NON_PERSONALIZED;
    } else if (msg == "NON_EEAORUNKNOWN") {
        myConsentStatus = PERSONALIZED;
        // This flag makes PrivacyOptionsBtn remove itself.
        isRequestLocationInEeaOrUnknown = false;
    } else if (msg == "FORM_ERROR" || msg == "CONSENTINFO_ERROR") {
        myConsentStatus = UNKNOWN;
    } else {
        Debug::Log("consent: unknown answer ignored: " + msg);
        // Leaves without MoveOn, so a known answer can still come and the wait goes on.
        return;
    }
    Debug::Log("consent: " + msg);
    MoveOn();
}

void MyConsent::MoveOn() {
    movedOn_ = true;
    SceneManager::LoadScene(next_scene);
}

}  // namespace by
