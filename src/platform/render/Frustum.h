#pragma once
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace by {

// The six planes of a view volume, taken from a world-to-clip matrix (depth -1..1), for
// deciding whether a box can be seen at all.
class Frustum {
  public:
    explicit Frustum(const Matrix4x4& worldToClip);
    // False only when the box lies wholly outside one of the planes. Boxes near a corner of
    // the volume may pass although unseen; they cost a draw call, never a missing object.
    bool Intersects(const Bounds& box) const;

  private:
    struct Plane {
        Vector3 normal;  // points into the volume
        float d;
    };
    Plane planes_[6];
};

// The axis-aligned box around a local box moved by a matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

}  // namespace by
