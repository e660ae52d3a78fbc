/*
 * Computes exact closest points between a segment and a triangle or another segment, and uses them
 * to sweep a rounded segment at a still target. Both casts hand Advance a function that measures
 * the two cores with the caster shifted along the motion; Advance subtracts the radii and steps
 * forward until the gap is nearly closed. Cores that touch or come too near end the cast as
 * Unsure, at the start or at a later step, while running out of motion or turning away ends it as
 * a Miss.
 */
#include "platform/physics/detail/SegmentTriangleCast.h"

#include <algorithm>

namespace by::physics {

namespace {

// Bullet's continuous collision stops closer than this, and gives up after so many steps.
constexpr btScalar kContactGap = 0.001f;
// Running out of steps counts as a Miss, not as Unsure.
constexpr int kMaxSteps = 64;
// Closer cores than this are left to Bullet: its closest-points search turns to the
// penetration solver well before the core touches.
constexpr btScalar kCoreTouch = 0.01f;
// A squared length: segments up to 1e-6 long are treated as points, so nothing is divided by their
// length.
constexpr btScalar kTinyLength2 = 1e-12f;

btScalar Clamp01(btScalar v) {
    return std::clamp(v, btScalar(0), btScalar(1));
}

// The dot products place p against each corner and edge in turn, and the order matters: the face
// case holds only once the others are ruled out. For a (0,0,0), b (2,0,0), c (0,2,0) and p
// (1,-1,3), d1 = 2, d2 = d3 = d4 = -2 and vc = -8, so p belongs to edge ab and the answer is a +
// ab * 2/4 = (1,0,0).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                            const btVector3& c) {
    // Which feature's region p lies in: a corner, an edge or the face.
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // va, vb and vc are the unscaled weights of a, b and c; a's needs no term because the three
    // sum to one.
    btScalar inv = btScalar(1) / (va + vb + vc);
    return a + ab * (vb * inv) + ac * (vc * inv);
}

// The closest points of segments [p1, q1] and [p2, q2].
void ClosestOnSegments(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                       const btVector3& q2, btVector3& c1, btVector3& c2) {
    btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= kTinyLength2 && e <= kTinyLength2) {
        // both points
    } else if (a <= kTinyLength2) {
        t = Clamp01(f / e);
    } else {
        btScalar c = d1.dot(r);
        if (e <= kTinyLength2) {
            s = Clamp01(-c / a);
        } else {
            btScalar b = d1.dot(d2);
            btScalar denom = a * e - b * b;
            // For parallel segments s can start anywhere, so it takes 0 and t is fitted to it.
            s = denom > 0 ? Clamp01((b * f - c * e) / denom) : 0;
            t = (b * s + f) / e;
            // When t leaves its segment it is pinned to that end and s is solved again for it.
            // With p1 (0,0,0), q1 (4,0,0), p2 (3,1,0), q2 (4,2,0), s starts at 0.5 and t comes out
            // as -1; pinning t to 0 moves s to 0.75, giving (3,0,0) and (3,1,0).
            if (t < 0) {
                t = 0;
                s = Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

bool CrossesTriangle(const btVector3& p, const btVector3& q, const btVector3* tri) {
    btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    btScalar dp = n.dot(p - tri[0]), dq = n.dot(q - tri[0]);
    // Equal values mean a segment parallel to the plane or in it, which would divide by zero
    // below. One lying in the plane across the triangle is left for the caller's distance test to
    // find.
    if ((dp > 0 && dq > 0) || (dp < 0 && dq < 0) || dp == dq) return false;
    btVector3 x = p + (q - p) * (dp / (dp - dq));
    for (int i = 0; i < 3; ++i) {
        const btVector3& u = tri[i];
        const btVector3& v = tri[(i + 1) % 3];
        // n comes from the same corner order, so the test works for either winding; zero passes,
        // so meeting an edge or corner counts as crossing.
        if ((v - u).cross(x - u).dot(n) < 0) return false;
    }
    return true;
}

}  // namespace

SegmentTriangleClosest ClosestSegmentTriangle(const btVector3& p, const btVector3& q,
                                              const btVector3* tri) {
    SegmentTriangleClosest best;
    if (CrossesTriangle(p, q, tri)) {
        best.touching = true;
        return best;
    }
    // Apart, the closest pair has an end of the segment or an edge of the triangle in it.
    btScalar bestD2 = BT_LARGE_FLOAT;
    auto consider = [&](const btVector3& s, const btVector3& t) {
        btScalar d2 = (s - t).length2();
        if (d2 < bestD2) {
            bestD2 = d2;
            best.onSegment = s;
            best.onTriangle = t;
        }
    };
    consider(p, ClosestOnTriangle(p, tri[0], tri[1], tri[2]));
    // For a sphere both ends coincide, and the first candidate is already the answer.
    if ((q - p).length2() > kTinyLength2) {
        consider(q, ClosestOnTriangle(q, tri[0], tri[1], tri[2]));
        for (int i = 0; i < 3; ++i) {
            btVector3 s, t;
            ClosestOnSegments(p, q, tri[i], tri[(i + 1) % 3], s, t);
            consider(s, t);
        }
    }
    best.distance = btSqrt(bestD2);
    best.touching = best.distance <= 0;
    return best;
}

namespace {

// Bullet's conservative advancement. closest(shift, onCaster, onOther, distance) measures the
// cores with the caster moved by shift; false when they touch. other is the target's radius.
template <class Closest>
SegmentTriangleCast Advance(btScalar radius, btScalar other, const btVector3& motion,
                            Closest&& closest) {
    SegmentTriangleCast out;
    if (motion.length2() == 0) return out;
    btScalar lambda = 0;
    btScalar last = 0;
    btVector3 normal, point;
    auto measure = [&](btScalar at, btScalar& gap) {
        btVector3 onCaster, onOther;
        btScalar distance = 0;
        if (!closest(motion * at, onCaster, onOther, distance) || distance < kCoreTouch)
            return false;
        // Negative when the rounded surfaces already overlap but the cores are still apart. The
        // loop below is then skipped and the cast hits at fraction 0, provided the motion is
        // inward.
        gap = distance - radius - other;
        normal = (onCaster - onOther) / distance;
        point = onOther + normal * other;
        return true;
    };
    btScalar gap = 0;
    if (!measure(0, gap)) {
        out.answer = SegmentTriangleCast::Answer::Unsure;
        return out;
    }
    // The target stands still: the approach speed is the motion against the normal.
    if (-motion.dot(normal) <= SIMD_EPSILON) return out;
    for (int steps = 0; gap > kContactGap; ++steps) {
        btScalar approach = -motion.dot(normal);
        if (approach <= SIMD_EPSILON) return out;
        // The target lies wholly behind the plane through its closest point, so this step can't
        // carry the caster past first contact. A sphere of radius 0.5 at height 2 over a face,
        // moving 3 down, has gap 1.5 and approach 3: lambda becomes 0.5, where the gap is 0.
        lambda += gap / approach;
        // Past 1 the motion ends before contact; a lambda that no longer grows would loop without
        // progress.
        if (lambda > 1 || lambda < 0 || lambda <= last) return out;
        last = lambda;
        if (!measure(lambda, gap)) {
            out.answer = SegmentTriangleCast::Answer::Unsure;
            return out;
        }
        if (steps + 1 > kMaxSteps) return out;
    }
    out.answer = SegmentTriangleCast::Answer::Hit;
    out.fraction = lambda;
    out.normal = normal;
    out.point = point;
    return out;
}

}  // namespace

SegmentTriangleCast CastSegmentTriangle(const btVector3& a, const btVector3& b, btScalar radius,
                                        const btVector3& motion, const btVector3* tri) {
    return Advance(
        radius, 0, motion,
        [&](const btVector3& shift, btVector3& onCaster, btVector3& onOther, btScalar& distance) {
            SegmentTriangleClosest c = ClosestSegmentTriangle(a + shift, b + shift, tri);
            // The points are unset when touching, so there is no normal to advance along.
            if (c.touching) return false;
            onCaster = c.onSegment;
            onOther = c.onTriangle;
            distance = c.distance;
            return true;
        });
}

SegmentTriangleCast CastSegmentCapsule(const btVector3& a, const btVector3& b, btScalar radius,
                                       const btVector3& motion, const btVector3& c,
                                       const btVector3& d, btScalar other) {
    // Both radii come off the distance between the cores: radii 0.5 and 1 with cores 3 apart leave
    // a gap of 1.5.
    return Advance(
        radius, other, motion,
        [&](const btVector3& shift, btVector3& onCaster, btVector3& onOther, btScalar& distance) {
            ClosestOnSegments(a + shift, b + shift, c, d, onCaster, onOther);
            distance = (onCaster - onOther).length();
            return distance > 0;
        });
}

}  // namespace by::physics
