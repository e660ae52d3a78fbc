#include "ui/MessageLabel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace by {

void MessageLabel::Start() {
    // Parented keeping its world scale, a copy would shrink or grow with the screen's
    // canvas scale; under the canvas it belongs at the canvas's own units.
    transform().SetLocalScale(Vector3::one());
    if (plate) plateAlpha_ = plate->color.a;
    if (auto* text = gameObject().GetComponent<Text>()) textAlpha_ = text->color.a;
}

void MessageLabel::LateUpdate() {
    auto* text = gameObject().GetComponent<Text>();
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!text || !rect) return;
    float inner = std::max(1.0f, max_width - 2.0f * padding.x);
    Vector2 block = text->preferredSize(inner);
    rect->SetSizeDelta(
        {std::min(block.x + 2.0f * padding.x, max_width), block.y + 2.0f * padding.y});
    if (plate) {
        float share = textAlpha_ > 0.0f ? text->color.a / textAlpha_ : 0.0f;
        plate->color.a = plateAlpha_ * std::clamp(share, 0.0f, 1.0f);
    }
}

}  // namespace by
