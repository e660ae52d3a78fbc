#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventHandlers.h"

namespace by {

// Delivery of pointer events to handler components; the event system uses these, and game
// code or tests may send events the same way.
class ExecuteEvents {
  public:
    // Calls fn on every active and enabled component of go that implements H. Returns whether
    // one did. The object may be destroyed by a handler; the remaining ones still run.
    template <class H, class Fn>
    static bool Execute(GameObject* go, Fn&& fn) {
        if (!go || go->destroyed() || !go->activeInHierarchy()) return false;
        std::vector<H*> handlers;
        for (const auto& c : go->components()) {
            if (c->destroyed() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
        }
        for (H* h : handlers) fn(*h);
        return !handlers.empty();
    }

    // The object itself or its nearest ancestor with an active handler H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g; g = Parent(g))
            if (CanHandle<H>(g)) return g;
        return nullptr;
    }

    // Execute on GetEventHandler<H>(go); returns the object that handled it, or null.
    template <class H, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, fn);
        return target;
    }

    template <class H>
    static bool CanHandle(GameObject* go) {
        if (!go || go->destroyed() || !go->activeInHierarchy()) return false;
        for (const auto& c : go->components())
            if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
                return true;
        return false;
    }

  private:
    static GameObject* Parent(GameObject* go) {
        Transform* p = go->transform().parent();
        return p ? &p->gameObject() : nullptr;
    }
};

}  // namespace by
