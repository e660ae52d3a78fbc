#pragma once
#include <exception>
#include <string>
#include <vector>

#include "platform/app/Debug.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace by::physics {

// Calls hook(component) on every switched-on component of the object. The list is taken
// first: a hook may add or destroy components. A throwing hook is logged and the others
// still run.
template <class Hook>
void SendToComponents(GameObject& go, const char* what, Hook&& hook) {
    std::vector<Component*> list;
    list.reserve(go.components().size());
    for (const auto& c : go.components()) list.push_back(c.get());
    for (Component* c : list) {
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        try {
            hook(*c);
        } catch (const std::exception& ex) {
            Debug::Log(std::string("exception in ") + what + ": " + ex.what());
        }
    }
}

}  // namespace by::physics
