#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace by {

// A rock: it goes once it has fallen far below the platform, and thuds where it lands on
// the ground.
class ThingToPushOff : public Component {
  public:
    static constexpr float kRemoveBelow = -20.0f;
    static constexpr float kHeardFullWithin = 25.0f;

    AudioClipPtr clip;
    AudioClipPtr impact;

    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
