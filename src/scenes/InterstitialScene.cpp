#include "scenes/InterstitialScene.h"

#include "ads/ShowInterstitial.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace by {

void BuildInterstitialScene(Scene& /*scene*/) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1B2533);
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    UiBuilder::MakeText(&canvas->transform(), "status", Place::At({0.5f, 0.5f}, {}, {1000, 40}),
                        "Loading…", Style::kFontBody, TextAnchor::MiddleCenter, Style::kTextMuted);
    GameObject::Create("Show interstitial")->AddComponent<ShowInterstitial>();
}

}  // namespace by
