#include "scenes/ConsentScene.h"

#include "platform/core/GameObject.h"
#include "shell/ManageInit.h"

namespace by {

void BuildConsentScene(Scene& /*scene*/) {
    // Without an advert library there is nothing to ask: on to the start-up scene at once.
    auto* next = GameObject::Create("Consent")->AddComponent<ManageInit>();
    next->scene_to_load = "init";
    next->timer = 0.0f;
}

}  // namespace by
