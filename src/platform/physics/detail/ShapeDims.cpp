/*
 * Turns a collider's description and its object's scale into world-unit measures, then into a
 * volume or a Bullet shape. MeasureShape comes first: the other two functions take its result,
 * along with the same collider, and rely on its sizes being positive. Meshes have no measures
 * here, so they yield default dimensions, zero volume and a null shape.
 */
#include "platform/physics/detail/ShapeDims.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/detail/BulletConvert.h"

namespace by::physics {

namespace {
// Keeps a zero size or scale from producing a shape with no thickness.
constexpr float kMinExtent = 1e-4f;
}

ShapeDims MeasureShape(const ColliderShape& s, Vector3 scale) {
    Vector3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    ShapeDims d;
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            d.half = Vector3::Scale(s.size, a) * 0.5f;
            // Negative sizes count by magnitude, as mirrored scales do: size (2,1,0) at scale
            // (-1,2,1) gives half extents (1, 1, 0.0001).
            d.half = {std::max(std::fabs(d.half.x), kMinExtent),
                      std::max(std::fabs(d.half.y), kMinExtent),
                      std::max(std::fabs(d.half.z), kMinExtent)};
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere can't become an ellipsoid, so the largest axis scale wins.
            d.radius = std::max(std::fabs(s.radius) * std::max({a.x, a.y, a.z}), kMinExtent);
            break;
        case ColliderShape::Kind::Capsule: {
            d.axis = std::clamp(s.direction, 0, 2);
            float across = std::max(a[(d.axis + 1) % 3], a[(d.axis + 2) % 3]);
            d.radius = std::max(std::fabs(s.radius) * across, kMinExtent);
            float halfHeight = std::fabs(s.height) * a[d.axis] * 0.5f;
            // The height includes both caps. Radius 0.5, height 2 along y at scale (2,3,1) gives
            // radius 1, half height 3 and halfSegment 2; a capsule no taller than its diameter
            // gets 0 and is treated as a sphere.
            d.halfSegment = std::max(halfHeight - d.radius, 0.0f);
            break;
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    return d;
}

float ShapeVolume(const ColliderShape& s, const ShapeDims& d) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return 8.0f * d.half.x * d.half.y * d.half.z;
        case ColliderShape::Kind::Sphere:
            return 4.0f / 3.0f * Mathf::PI * d.radius * d.radius * d.radius;
        case ColliderShape::Kind::Capsule:
            return Mathf::PI * d.radius * d.radius *
                   (2.0f * d.halfSegment + 4.0f / 3.0f * d.radius);
        case ColliderShape::Kind::Mesh:
            break;
    }
    return 0.0f;
}

std::unique_ptr<btCollisionShape> MakePrimitive(const ColliderShape& s, const ShapeDims& d) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(d.half));
            // Bullet keeps its margin inside the box; small boxes need a smaller one.
            float smallest = std::min({d.half.x, d.half.y, d.half.z});
            // A smallest half extent of 0.1 gives 0.02; from 0.2 up the margin stays at 0.04.
            box->setMargin(std::min(0.04f, smallest * 0.2f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(d.radius);
        case ColliderShape::Kind::Capsule:
            if (d.halfSegment <= 0.0f) return std::make_unique<btSphereShape>(d.radius);
            // Bullet's capsule height runs between the cap centres, so the caps are not added.
            if (d.axis == 0)
                return std::make_unique<btCapsuleShapeX>(d.radius, 2.0f * d.halfSegment);
            if (d.axis == 2)
                return std::make_unique<btCapsuleShapeZ>(d.radius, 2.0f * d.halfSegment);
            return std::make_unique<btCapsuleShape>(d.radius, 2.0f * d.halfSegment);
        case ColliderShape::Kind::Mesh:
            break;
    }
    return nullptr;
}

}  // namespace by::physics
