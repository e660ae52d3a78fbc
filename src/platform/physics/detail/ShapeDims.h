#pragma once
#include <memory>

#include "platform/physics/Collider.h"

class btCollisionShape;

namespace by::physics {

// A primitive collider's measures in world units, once the object's scale is applied. Capsules
// are described along their own axis: a segment of halfSegment either side of the centre,
// swept by the radius.
struct ShapeDims {
    Vector3 half;  // box
    float radius = 0.0f;
    float halfSegment = 0.0f;
    int axis = 1;
};

ShapeDims MeasureShape(const ColliderShape& s, Vector3 scale);
float ShapeVolume(const ColliderShape& s, const ShapeDims& d);
// The Bullet shape of a box, sphere or capsule (meshes are built from their cooked grid).
std::unique_ptr<btCollisionShape> MakePrimitive(const ColliderShape& s, const ShapeDims& d);

}  // namespace by::physics
