/*
 * Compares the score with the record each frame and sets off the animation and sound once.
 */
#include "arcade/DisplayHiScoreMessage.h"

#include "arcade/RockSensor.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "world/GlobalVars.h"

namespace by {

void DisplayHiScoreMessage::Update() {
    if (reached) return;
    // The score must be higher, not equal: with a record of 50, 50 shows nothing and 51 does.
    if (GlobalVars::hiScore <= 0 || GlobalVars::score <= GlobalVars::hiScore) return;
    reached = true;
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger("start");
    RockSensor::PlaySound(sndHiScore);
}

}  // namespace by
