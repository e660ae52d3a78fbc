#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace by {

class Animator;

// One of the bulldozer's tracks (a grandchild of the bulldozer): its tread animation runs
// as fast as the track travels, and the track turns over while it goes backwards, so the
// same animation runs the treads the other way.
class Track : public Component {
  public:
    // Distance a whole run of the tread animation carries the track.
    static constexpr float kDistancePerCycle = 0.4f;

    Vector3 prevPos;
    Animator* animator = nullptr;

    void Start() override;
    void Update() override;
    void AnimateTracksAccordingToSpeed();
    void RotateTrackObject();

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
