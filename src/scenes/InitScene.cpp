/*
 * Builds the start-up screen in the look of an old home computer: a field of stripes with a blue
 * text screen in the middle. One object carries ManageInit and ApplySettings, while the canvas
 * holds the picture, with C64Loading on the stripes' parent. The stripes are made before the
 * screen because later siblings are drawn on top.
 */
#include "scenes/InitScene.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "shell/ApplySettings.h"
#include "shell/C64Loading.h"
#include "shell/ManageInit.h"
#include "shell/ShellText.h"

namespace by {

namespace {

// 720 / 45 makes each stripe 16 units high at the reference height.
constexpr int kStripes = 45;                 // over the 720 units of the reference height
constexpr Vector2 kScreen{1000.0f, 500.0f};  // the old machine's screen inside its border
constexpr Color kScreenBlue = Color::Hex(0x0000AA);
constexpr Color kLightBlue = Color::Hex(0x0088FF);

void BuildStripes(Transform* canvas) {
    RectTransform* stripes = UiBuilder::MakeElement(canvas, "stripes", Place::Fill());
    stripes->gameObject().AddComponent<C64Loading>();
    // Stripes are placed by anchors as fractions of the parent, so they fill any screen height
    // without gaps. Each is 1/45, about 0.022: stripe 0 runs from 0 to 0.022 and stripe 44 from
    // 0.978 to 1.
    float height = 1.0f / kStripes;
    for (int i = 0; i < kStripes; ++i) {
        RectTransform* stripe = UiBuilder::MakeElement(&stripes->transform(), "stripe", Place());
        stripe->SetAnchors({0.0f, i * height}, {1.0f, (i + 1) * height});
        // With no extra size the edges lie exactly on the anchors.
        stripe->SetSizeDelta({0, 0});
        auto* img = stripe->gameObject().AddComponent<Image>();
        img->raycastTarget = false;
    }
}

void BuildScreen(Transform* canvas) {
    RectTransform* screen =
        UiBuilder::MakeElement(canvas, "screen", Place::At({0.5f, 0.5f}, {}, kScreen));
    auto* blue = screen->gameObject().AddComponent<Image>();
    blue->color = kScreenBlue;
    Transform* t = &screen->transform();
    // Places one line of text from the screen's top-left corner, so a more negative y is further
    // down. The width is 1000 - 80 = 920, which takes the inset of 40 off both sides.
    auto line = [t](const std::string& name, const std::string& text, float y, float size) {
        Text* label = UiBuilder::MakeText(t, name, Place::At({0, 1}, {40, y}, {kScreen.x - 80, 60}),
                                          text, size, TextAnchor::MiddleLeft, kLightBlue);
        label->fontStyle = FontStyle::Bold;
        return label;
    };
    line("banner", "**** BLOCKYARD ****", -40, 40);
    line("ready", "READY.", -130, 30);
    line("loading", ShellText::Get("LOADING"), -180, 30);
    // Anchored to the bottom edge, unlike the lines above, so it keeps its place there if the
    // screen's height is changed.
    Text* name = UiBuilder::MakeText(t, "name", Place::At({0.5f, 0}, {0, 60}, {kScreen.x, 110}),
                                     "Blockyard", 88, TextAnchor::MiddleCenter, Style::kText);
    name->fontStyle = FontStyle::Bold;
    name->shadow = true;
    name->shadowOffset = {4, -4};
    name->shadowColor = Color{0, 0, 0, 0.5f};
}

}  // namespace

void BuildInitScene(Scene& /*scene*/) {
    GameObject* init = GameObject::Create("Init");
    init->AddComponent<ManageInit>();
    // The player's volumes and display from the first frame of a run.
    init->AddComponent<ApplySettings>();
    GameObject* canvas = UiBuilder::MakeCanvas("CanvasLoading");
    BuildStripes(&canvas->transform());
    BuildScreen(&canvas->transform());
}

}  // namespace by
