/*
 * Checks for the loader before taking the key, so without one the press stays free for others.
 */
#include "shell/PrevOnEsc.h"

#include "platform/core/GameObject.h"
#include "shell/EscapeKey.h"
#include "shell/LoadingScenes.h"

namespace by {

void PrevOnEsc::Update() {
    auto* loader = gameObject().GetComponent<LoadingScenes>();
    if (!loader || !EscapeKey::Take()) return;
    loader->LoadPrevScene();
}

}  // namespace by
