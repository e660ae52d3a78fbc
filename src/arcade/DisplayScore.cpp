/*
 * Copies the score into the label each frame, and once from Awake so the label does not wait for
 * the first Update.
 */
#include "arcade/DisplayScore.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "world/GlobalVars.h"

namespace by {

void DisplayScore::Awake() {
    if (!tmp) tmp = gameObject().GetComponent<Text>();
    Update();
}

void DisplayScore::Update() {
    if (tmp) tmp->text = std::to_string(GlobalVars::score);
}

}  // namespace by
