#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace by {

class Toggle;

// Radio buttons: of the toggles in the group at most one is on. Turning one on turns the
// one that was on off (its listeners hear of it first). Unless allowSwitchOff, one stays on:
// the on toggle cannot be turned off by pressing it again, and when the group starts with
// none on, its first toggle goes on.
class ToggleGroup : public Component {
  public:
    ToggleGroup() = default;
    // A copy starts empty: toggles join groups themselves.
    ToggleGroup(const ToggleGroup& o) : Component(o), allowSwitchOff(o.allowSwitchOff) {}
    ~ToggleGroup() override;

    bool allowSwitchOff = false;

    const std::vector<Toggle*>& toggles() const { return toggles_; }
    bool AnyTogglesOn() const;
    // The toggle that is on, or null.
    Toggle* ActiveToggle() const;
    // Turns every toggle off, allowed or not (a reset by game code).
    void SetAllTogglesOff(bool notify = true);

    void Start() override;
    void OnDestroy() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    friend class Toggle;
    void Add(Toggle* t);
    void Remove(Toggle* t);
    // t went on: the others go off.
    void TurnOthersOff(const Toggle* t, bool notify);

    std::vector<Toggle*> toggles_;
};

}  // namespace by
