#include "ui/FadeTextAlpha.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace by {

void FadeTextAlpha::Start() {
    timer = 0.0f;
    if (auto* label = gameObject().GetComponent<Text>()) clr_start = label->color;
    clr_end = clr_start;
    clr_end.a = 0.0f;
}

void FadeTextAlpha::Update() {
    // Interface time: a message shown while the game is paused still goes away.
    timer += Time::unscaledDeltaTime;
    // Without a fade time the label is done at once (and never divides by zero).
    perc = fade_time > 0.0f ? timer / fade_time : 2.0f;
    if (auto* label = gameObject().GetComponent<Text>())
        label->color = Color::Lerp(clr_start, clr_end, perc);
    if (perc > 1.0f) Destroy(&gameObject());
}

}  // namespace by
