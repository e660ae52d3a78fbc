#pragma once
#include <LinearMath/btVector3.h>

namespace by::physics {

// The closest points of a segment [p, q] and a triangle, with their distance. Touching is
// set instead when the segment meets the triangle (or lies in its plane across it): then the
// points say nothing.
struct SegmentTriangleClosest {
    btVector3 onSegment;
    btVector3 onTriangle;
    btScalar distance = 0;
    bool touching = false;
};
SegmentTriangleClosest ClosestSegmentTriangle(const btVector3& p, const btVector3& q,
                                              const btVector3* tri);

// A sphere-swept segment (a capsule's core, or a sphere's centre when a == b) moved by
// motion, cast at a triangle the way Bullet's continuous collision casts a convex shape:
// advance by the gap over the approach speed along the closest-points normal until closer
// than a millimetre, give up when it turns away or would pass the end. With exact closest
// points instead of iterations of GJK, the answer is Bullet's to its rounding, for a small
// part of the cost. Bullet's penetration solver is needed only once the core itself meets
// the triangle: then the answer is Unsure and the caller asks Bullet.
struct SegmentTriangleCast {
    enum class Answer { Miss, Hit, Unsure };
    Answer answer = Answer::Miss;
    btScalar fraction = 0;  // of the motion
    btVector3 normal;       // unit, from the triangle toward the capsule
    btVector3 point;        // on the triangle
};
SegmentTriangleCast CastSegmentTriangle(const btVector3& a, const btVector3& b, btScalar radius,
                                        const btVector3& motion, const btVector3* tri);

// The same cast at another sphere-swept segment [c, d] of radius other (a capsule or a sphere
// standing still); the point is on the other's surface, the normal from it toward the caster.
SegmentTriangleCast CastSegmentCapsule(const btVector3& a, const btVector3& b, btScalar radius,
                                       const btVector3& motion, const btVector3& c,
                                       const btVector3& d, btScalar other);

}  // namespace by::physics
