/*
 * Copies the slider's value into the camera's distance each frame; 0.5 gives 15.
 */
#include "arcade/CamAdjust.h"

#include "platform/camera/FollowCamera.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

namespace by {

void CamAdjust::Update() {
    GameObject* go = GameObject::Find("Slider");
    // Looked up afresh each frame, so the slider may come and go; without it the last distance
    // stays.
    if (!go) return;
    auto* slider = go->GetComponent<Slider>();
    auto* rig = gameObject().GetComponent<FollowCamera>();
    if (slider && rig) rig->distance = slider->value() * 10.0f + 10.0f;
}

}  // namespace by
