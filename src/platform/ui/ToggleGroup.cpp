/*
 * Holds a radio set's toggles by plain pointer, as Add and Remove register them. Switching off
 * writes isOn_ directly instead of calling SetIsOn, which can refuse to turn the last one off.
 * OnDestroy clears every member's group_, so none is left pointing at a dead group.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace by {

// Covers a group destroyed without OnDestroy; after one, the list is already empty.
ToggleGroup::~ToggleGroup() {
    OnDestroy();
}

void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::Add(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Remove(Toggle* t) {
    std::erase(toggles_, t);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::TurnOthersOff(const Toggle* on, bool notify) {
    std::vector<Toggle*> others = toggles_;  // a listener may change the group
    for (Toggle* t : others) {
        if (t == on || !t->isOn_) continue;
        // Written before the listeners run, so they read the new value.
        t->isOn_ = false;
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    std::vector<Toggle*> all = toggles_;
    for (Toggle* t : all) {
        if (!t->isOn_) continue;
        t->isOn_ = false;
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Start() {
    if (!allowSwitchOff && !toggles_.empty() && !AnyTogglesOn()) toggles_.front()->SetIsOn(true);
}

}  // namespace by
