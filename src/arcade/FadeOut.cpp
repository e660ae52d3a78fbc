/*
 * Counts time down each frame and uses the seconds left as the text's alpha: 2.5 shows fully, 0.4
 * at 40 percent.
 */
#include "arcade/FadeOut.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Text.h"

namespace by {

void FadeOut::Awake() {
    if (!text) text = gameObject().GetComponent<Text>();
}

void FadeOut::Update() {
    if (time <= 0.0f) {
        time = 0.0f;
        return;
    }
    time -= Time::deltaTime;
    if (text) text->color.a = Mathf::Clamp(time, 0.0f, 1.0f);
}

}  // namespace by
