#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace by {

class AddDelCubes;
class Transform;

// Keeps a marker on the block a delete or rotation would act on (before a plant on top is
// taken into account); the marker waits at the world's origin while nothing is aimed at.
class AimCursor : public Component {
  public:
    AddDelCubes* adc = nullptr;
    Transform* aim_object = nullptr;
    Vector3 aim_pos;
    Vector3 adjust;

    void Awake() override;
    void Update() override;
};

}  // namespace by
