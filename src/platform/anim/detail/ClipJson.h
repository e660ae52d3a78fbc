#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"

namespace by::anim {

// A clip from one JSON object, shared by clip files and the clips written inside a state
// graph's file. Throws std::runtime_error naming what is wrong.
std::shared_ptr<AnimationClip> ClipFromJson(const nlohmann::json& j);
nlohmann::json ClipToJson(const AnimationClip& clip);

// The value of a member, or the fallback when it is missing; a member of the wrong type
// throws naming it.
template <class T>
T Member(const nlohmann::json& j, const char* name, T fallback) {
    auto it = j.find(name);
    if (it == j.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(std::string("\"") + name + "\" has the wrong type");
    }
}

}  // namespace by::anim
