#include "scenes/ConsentScene.h"

#include "ads/MyConsent.h"
#include "platform/bridge/DesktopConsentLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace by {

void BuildConsentScene(Scene& /*scene*/) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1B2533);
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    Text* name =
        UiBuilder::MakeText(&canvas->transform(), "game_name",
                            Place::At({0.5f, 0.5f}, {0, 60}, {1000, 112}), "Blockyard", 96.0f);
    name->fontStyle = FontStyle::Bold;
    UiBuilder::MakeText(&canvas->transform(), "status",
                        Place::At({0.5f, 0.5f}, {0, -40}, {1000, 40}), "Starting…",
                        Style::kFontBody, TextAnchor::MiddleCenter, Style::kTextMuted);
    // The library answers the object of this name.
    GameObject::Create(DesktopConsentLibrary::kReceiverObject)->AddComponent<MyConsent>();
}

}  // namespace by
