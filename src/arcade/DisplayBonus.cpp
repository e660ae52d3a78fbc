/*
 * Polls the static flag and clears it, so a message pops once; of two left between updates, only
 * the later is shown.
 */
#include "arcade/DisplayBonus.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace by {

void DisplayBonus::Update() {
    if (!display) return;
    display = false;
    if (auto* label = gameObject().GetComponent<Text>()) label->text = msg;
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("start");
}

}  // namespace by
