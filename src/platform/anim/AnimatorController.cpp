/*
 * Looks up parameters and states by name, the first match winning and -1 meaning none, and keeps
 * state lengths above zero so that normalised time can divide by them.
 */
#include "platform/anim/AnimatorController.h"

namespace by {

float AnimState::length() const {
    return clip && clip->length() > 0.0f ? clip->length() : 1.0f;
}

int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace by
