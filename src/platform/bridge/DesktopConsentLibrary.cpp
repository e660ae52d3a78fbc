/*
 * Answers consent requests on the desktop, where a request comes in as a method call by name and
 * its answer goes out later as a bridge message. A fixed answer from the options comes first, then
 * the region setting, then the stored choice, and last the form. The form's listener stores a real
 * choice and sends it on.
 */
#include "platform/bridge/DesktopConsentLibrary.h"

#include "platform/app/Debug.h"
#include "platform/bridge/ConsentForm.h"
#include "platform/bridge/ConsentStore.h"
#include "platform/bridge/NativeBridge.h"

namespace by {

DesktopConsentLibrary::DesktopConsentLibrary(ConsentOptions options)
    : options_(std::move(options)) {}

void DesktopConsentLibrary::Register(const ConsentOptions& options) {
    NativeBridge::RegisterClass(
        kClassName, [options] { return std::make_shared<DesktopConsentLibrary>(options); });
}

NativeValue DesktopConsentLibrary::Call(const std::string& method,
                                        const std::vector<NativeValue>& args) {
    // The argument must hold exactly a bool; a whole number such as 1 falls through to the log
    // line. The empty result says nothing about consent, since the answer comes as a message.
    if (method == "GetConsentInfo" && args.size() == 1 && std::holds_alternative<bool>(args[0])) {
        GetConsentInfo(std::get<bool>(args[0]));
        return {};
    }
    if (method == "IsFormShowing" && args.empty()) return IsFormShowing();
    Debug::Log("consent library: no method " + method + " with these arguments");
    return {};
}

void DesktopConsentLibrary::Answer(const std::string& text) {
    Debug::Log("consent library: answering " + text);
    NativeBridge::SendMessage(kReceiverObject, kReceiverMethod, text);
}

void DesktopConsentLibrary::GetConsentInfo(bool displayFormAnyway) {
    if (options_.fixedAnswer) {
        if (options_.fixedAnswer->empty()) {
            Debug::Log("consent library: set to give no answer");
        } else {
            Answer(*options_.fixedAnswer);
        }
        return;
    }
    if (!options_.inConsentRegion) {
        Answer("NON_EEAORUNKNOWN");
        return;
    }
    std::optional<std::string> stored = ConsentStore::Load();
    if (stored && !displayFormAnyway) {
        Answer(*stored);
        return;
    }
    if (IsFormShowing()) return;  // one form; its choice answers this call too
    form_ = ConsentForm::Make();
    // The handle tells whether the form still exists; form_ is a plain pointer and is given out
    // only while the handle is alive.
    formHandle_ = ObjectHandle(form_);
    // The listener captures nothing and Answer is static, so it works even if this library object
    // has gone before the user chooses. Deciding later stores nothing and leaves an earlier record
    // as it was.
    form_->chosen = [](const std::string& choice) {
        if (choice.empty()) {
            Debug::Log("consent library: the user decides later");
            Answer("FORM_ERROR");
            return;
        }
        // A record that cannot be written only means being asked again next time.
        ConsentStore::Save(choice);
        Answer(choice);
    };
}

bool DesktopConsentLibrary::IsFormShowing() const {
    return formHandle_.alive();
}

ConsentForm* DesktopConsentLibrary::form() const {
    return IsFormShowing() ? form_ : nullptr;
}

}  // namespace by
