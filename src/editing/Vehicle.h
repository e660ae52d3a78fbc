#pragma once

#include "platform/core/Component.h"

namespace by {

class Transform;

// Marks a car the player can ride, and where in it the player sits and which way they face.
class Vehicle : public Component {
  public:
    Transform* drive_position = nullptr;
};

}  // namespace by
