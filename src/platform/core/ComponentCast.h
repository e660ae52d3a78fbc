#pragma once
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace by {

// The component as a T, or null: what dynamic_cast gives, without its cost on every call.
// A failed dynamic_cast compares type names as strings on its way up the hierarchy, and the
// interface asks every component of every element what it is each frame. Whether a concrete
// type is a T never changes, so the answer is kept per concrete type (and per thread, since
// loaders look up components too).
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* type = &typeid(*c);
    bool is = false;
    bool found = false;
    for (const auto& [t, answer] : known) {
        if (t != type) continue;
        is = answer;
        found = true;
        break;
    }
    if (!found) {
        is = dynamic_cast<T*>(c) != nullptr;
        known.emplace_back(type, is);
    }
    if (!is) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);
}

}  // namespace by
