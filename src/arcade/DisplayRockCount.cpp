/*
 * Writes Exec's count and limit as text such as "12 / 60" each frame; without an Exec the old text
 * stays.
 */
#include "arcade/DisplayRockCount.h"

#include <string>

#include "arcade/Exec.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace by {

void DisplayRockCount::Awake() {
    if (!tmp) tmp = gameObject().GetComponent<Text>();
    // Fills the label at once instead of waiting for the first Update.
    Update();
}

void DisplayRockCount::Update() {
    if (!tmp || !Exec::instance) return;
    tmp->text =
        std::to_string(Exec::instance->rocks) + " / " + std::to_string(Exec::instance->rocksLimit);
}

}  // namespace by
