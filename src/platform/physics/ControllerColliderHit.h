#pragma once
#include "platform/math/Vector3.h"

namespace by {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One collider that a character controller's move ran into, given to the controller's
// object's OnControllerColliderHit before Move returns.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the hit collider's body, or null
    GameObject* gameObject = nullptr;  // the hit collider's object
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;  // the surface normal at the contact, toward the controller
    // The direction of the part of the move that hit (straight down for ground hits) and how
    // far that part travelled before the hit.
    Vector3 moveDirection;
    float moveLength = 0.0f;
};

}  // namespace by
