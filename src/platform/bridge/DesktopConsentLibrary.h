#pragma once
#include <memory>
#include <string>

#include "platform/bridge/ConsentOptions.h"
#include "platform/bridge/NativeObject.h"
#include "platform/core/ObjectHandle.h"

namespace by {

class ConsentForm;

// Our consent library for the desktop, hosted by the bridge under the Android library's class
// name. GetConsentInfo(displayFormAnyway) answers, through a message to the object named
// kReceiverObject, one of "PERSONALIZED", "NON_PERSONALIZED", "NON_EEAORUNKNOWN" (outside the
// consent region) or "FORM_ERROR" (no choice made); the fifth, "CONSENTINFO_ERROR", is the
// phone library's when it cannot reach its server, which this one never needs. Inside the region it
// answers the stored choice, or shows its form when there is none or when asked to show it anyway,
// and stores what the user chooses.
class DesktopConsentLibrary : public NativeObject {
  public:
    static constexpr const char* kClassName = "net.tolvar.consentbridge.MyConsent";
    static constexpr const char* kReceiverObject = "MyConsent";
    static constexpr const char* kReceiverMethod = "MyConsentMessage";

    explicit DesktopConsentLibrary(ConsentOptions options);

    // Hosts the library under kClassName with these options.
    static void Register(const ConsentOptions& options);

    // "GetConsentInfo"(bool) answers later; "IsFormShowing"() gives whether its form is up.
    NativeValue Call(const std::string& method, const std::vector<NativeValue>& args) override;

    void GetConsentInfo(bool displayFormAnyway);
    bool IsFormShowing() const;
    ConsentForm* form() const;

  private:
    static void Answer(const std::string& text);

    ConsentOptions options_;
    ConsentForm* form_ = nullptr;
    ObjectHandle formHandle_;
};

}  // namespace by
