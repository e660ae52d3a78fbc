/*
 * Reads the stored steering choice in Awake and flips and stores it in Switch. Both end in Apply,
 * which brings the input, the controls on screen and the caption into line.
 */
#include "arcade/DrivingMode.h"

#include "arcade/ArcadeInput.h"
#include "platform/app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace by {

void DrivingMode::Awake() {
    use_wheel = Prefs::GetInt(kWheelKey, 0) == 1;
    Apply();
}

void DrivingMode::Switch() {
    use_wheel = !use_wheel;
    Prefs::SetInt(kWheelKey, use_wheel ? 1 : 0);
    Apply();
}

void DrivingMode::Apply() {
    if (input) {
        // Kept opposite, because ArcadeInput tests use_buttons first and would ignore the wheel if
        // both were on.
        input->use_buttons = !use_wheel;
        input->use_wheel = use_wheel;
        // The steering of the other mode must not linger.
        input->h = 0.0f;
    }
    if (arrows) arrows->SetActive(!use_wheel);
    if (wheel) wheel->SetActive(use_wheel);
    if (label) label->text = use_wheel ? "Arrows" : "Wheel";
}

}  // namespace by
