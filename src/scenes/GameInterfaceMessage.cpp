#include "platform/core/GameObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Style.h"
#include "platform/ui/Text.h"
#include "scenes/GameInterfaceParts.h"
#include "ui/FadeTextAlpha.h"
#include "ui/MessageLabel.h"

namespace by::game_ui {

namespace {
constexpr float kFadeSeconds = 3.0f;
}

Template MakeMessageTemplate() {
    return Template("message", [](GameObject& root) {
        auto* rect = root.AddComponent<RectTransform>();
        rect->SetSizeDelta({400, 56});  // MessageLabel fits it to the text
        // A dark plate under light text: readable over the bright sky and over terrain.
        auto* plate = root.AddComponent<Image>();
        plate->texture = Icons::Get(UiShape::Rounded);
        plate->type = Image::Type::Sliced;
        float b = Icons::kRoundedBorder;
        plate->border = {b, b, b, b};
        plate->pixelsPerUnit = b / Style::kCornerRadius;
        plate->color = Color::Hex(0x1B2533, 0.92f);
        plate->raycastTarget = false;  // taps go on to the controls beneath
        auto* text = root.AddComponent<Text>();
        text->fontSize = 28.0f;
        text->fontStyle = FontStyle::Bold;
        text->alignment = TextAnchor::MiddleCenter;
        text->color = Style::kText;
        text->raycastTarget = false;
        root.AddComponent<FadeTextAlpha>()->fade_time = kFadeSeconds;
        root.AddComponent<MessageLabel>()->plate = plate;
    });
}

}  // namespace by::game_ui
