/*
 * Sets, flips and resets the shadows of one light, with the last choice kept in Prefs as 1 (hard)
 * or 0 (none). Start reads the stored value, while ToggleShadows goes by the light's current mode
 * and then writes the new value. The OnSettingsReset message registered in Awake leads to
 * RestoreDefault, which changes the light and button but not Prefs.
 */
#include "ui/Options.h"

#include "platform/app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "player/SteeringButtonToggleText.h"

namespace by {

namespace {
constexpr const char* kKey = "shadows";
}

void Options::Awake() {
    RegisterMessage("OnSettingsReset", [this] { RestoreDefault(); });
}

void Options::RestoreDefault() {
    if (light) light->shadows = LightShadows::None;
    if (!button_lights) return;
    auto* toggle = button_lights->GetComponent<SteeringButtonToggleText>();
    if (toggle && toggle->is_pressed) toggle->Swap();
}

void Options::Start() {
    // Without a stored key the code falls through to the shadows-off steps below, just as a stored
    // 0 does.
    if (Prefs::HasKey(kKey)) {
        int stored = Prefs::GetInt(kKey);
        if (stored == 1) {
            if (light) light->shadows = LightShadows::Hard;
            return;
        }
        if (stored != 0) return;  // not a value this switch writes: the scene's look stays
    }
    if (light) light->shadows = LightShadows::None;
    // The scene builds the button in its shadows-on look.
    if (button_lights)
        if (auto* toggle = button_lights->GetComponent<SteeringButtonToggleText>()) toggle->Swap();
}

void Options::ToggleShadows() {
    if (!light) return;
    if (light->shadows == LightShadows::None) {
        light->shadows = LightShadows::Hard;
        Prefs::SetInt(kKey, 1);
    } else {
        light->shadows = LightShadows::None;
        Prefs::SetInt(kKey, 0);
    }
}

}  // namespace by
