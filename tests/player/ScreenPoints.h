#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace by::test {

// An object of the active scene by name, shown or hidden.
inline GameObject* AnyNamed(const std::string& name) {
    for (GameObject* go : Engine::Instance().activeScene().objects())
        if (go->name() == name) return go;
    return nullptr;
}

// The screen point in the middle of a named interface element, as it was last laid out.
inline Vector2 ScreenCentre(const std::string& name) {
    GameObject* go = AnyNamed(name);
    RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {-1, -1};
    Rect r = rt->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace by::test
