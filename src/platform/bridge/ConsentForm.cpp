/*
 * Builds the privacy dialog in code and reports which of its three buttons was pressed. Each
 * button passes its own text to one common method, which calls the listener and then destroys the
 * form. The form component sits on the canvas object, so destroying that object takes the whole
 * dialog away. The listener is set by the caller after the form has been made.
 */
#include "platform/bridge/ConsentForm.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace by {

namespace {
constexpr int kFormOrder = 950;  // over the game's interface, as a system dialog is
}

ConsentForm* ConsentForm::Make() {
    GameObject* canvas = UiBuilder::MakeCanvas("Consent form", kFormOrder);
    auto* form = canvas->AddComponent<ConsentForm>();
    Image* panel =
        UiBuilder::MakePopup(&canvas->transform(), "Consent", {820, 560}, "Your privacy choices");
    Transform* p = &panel->transform();
    UiBuilder::MakeText(
        p, "Body", Place::At({0.5f, 1}, {0, -100}, {740, 200}),
        "Blockyard is free to play because it shows adverts. With your consent, our "
        "advertising partner may use data from this device to show you adverts that suit your "
        "interests. Without it, you still see adverts, but ones that are not chosen for you.\n\n"
        "You can change your choice at any time with the privacy button.",
        Style::kFontSmall, TextAnchor::UpperLeft, Style::kText);
    // The three buttons are placed from the bottom edge at 48, 124 and 200: steps of 76 for a
    // height of 64 leave gaps of 12.
    form->acceptButton =
        UiBuilder::MakeButton(p, "Accept", Place::At({0.5f, 0}, {0, 200}, {560, 64}),
                              "Accept personalised adverts", Icon::None, Style::kPrimary);
    form->nonPersonalizedButton =
        UiBuilder::MakeButton(p, "Non-personalised", Place::At({0.5f, 0}, {0, 124}, {560, 64}),
                              "Only non-personalised adverts", Icon::None, Style::kSecondary);
    form->laterButton =
        UiBuilder::MakeButton(p, "Later", Place::At({0.5f, 0}, {0, 48}, {560, 64}),
                              "Decide later (no adverts for now)", Icon::None, Style::kSecondary);
    form->acceptButton->onClick.AddListener([form] { form->Choose("PERSONALIZED"); });
    form->nonPersonalizedButton->onClick.AddListener([form] { form->Choose("NON_PERSONALIZED"); });
    form->laterButton->onClick.AddListener([form] { form->Choose(""); });
    return form;
}

// done_ is set before the listener runs, so a second press, or a call made from inside the
// listener, does nothing. The listener runs while the form still exists.
void ConsentForm::Choose(const std::string& choice) {
    if (done_) return;
    done_ = true;
    if (chosen) chosen(choice);
    Destroy(&gameObject());
}

}  // namespace by
