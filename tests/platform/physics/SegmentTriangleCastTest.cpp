#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "platform/physics/detail/SegmentTriangleCast.h"

namespace by::test {
namespace {

using physics::CastSegmentCapsule;
using physics::CastSegmentTriangle;
using physics::SegmentTriangleCast;
using Answer = SegmentTriangleCast::Answer;

// An upright capsule (a sphere when half is 0) about to move.
struct Caster {
    btVector3 centre;
    btScalar half;  // of the core segment
    btScalar radius;
    btVector3 motion;
};

// What Bullet's continuous collision says for the same cast, set up as its triangle sweep
// callback sets it up (a triangle without margin, standing still).
SegmentTriangleCast BulletCast(const Caster& c, const btVector3* tri) {
    std::unique_ptr<btConvexShape> shape;
    if (c.half > 0)
        shape = std::make_unique<btCapsuleShape>(c.radius, 2 * c.half);
    else
        shape = std::make_unique<btSphereShape>(c.radius);
    btTriangleShape triangle(tri[0], tri[1], tri[2]);
    triangle.setMargin(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btContinuousConvexCollision cast(shape.get(), &triangle, &simplex, &penetration);
    btConvexCast::CastResult r;
    r.m_fraction = 1;
    r.m_allowedPenetration = 0;
    btTransform from(btQuaternion::getIdentity(), c.centre);
    btTransform to(btQuaternion::getIdentity(), c.centre + c.motion);
    SegmentTriangleCast out;
    if (cast.calcTimeOfImpact(from, to, btTransform::getIdentity(), btTransform::getIdentity(),
                              r) &&
        r.m_normal.length2() > 1e-4f) {
        out.answer = Answer::Hit;
        out.fraction = r.m_fraction;
        out.normal = r.m_normal.normalized();
        out.point = r.m_hitPoint;
    }
    return out;
}

SegmentTriangleCast OwnCast(const Caster& c, const btVector3* tri) {
    btVector3 up(0, c.half, 0);
    return CastSegmentTriangle(c.centre - up, c.centre + up, c.radius, c.motion, tri);
}

// Where a capsule meets a triangle along a side parallel to it is a whole patch; any point of
// it will do. A contact point lies on the triangle, a radius (and at most Bullet's millimetre)
// from the core where the cast stopped; nearer only when it started overlapping.
void ExpectContact(const Caster& c, const btVector3* tri, const SegmentTriangleCast& hit) {
    btVector3 shift = c.motion * hit.fraction;
    btVector3 up(0, c.half, 0);
    btVector3 p = c.centre - up + shift, q = c.centre + up + shift;
    // Distance from the point to the core segment.
    btVector3 d = q - p;
    btScalar t =
        d.length2() > 0 ? std::clamp((hit.point - p).dot(d) / d.length2(), 0.0f, 1.0f) : 0.0f;
    btScalar gap = (p + d * t - hit.point).length() - c.radius;
    if (hit.fraction > 0) {
        EXPECT_GT(gap, -2e-4f);
    }
    EXPECT_LT(gap, 1.2e-3f);
    btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]).normalized();
    EXPECT_NEAR(n.dot(hit.point - tri[0]), 0.0f, 1e-4f);
}

// Two answers for one cast agree: both miss, or both hit at the same moment (within Bullet's
// own millimetre) with the same normal, each at a point where the two touch.
void ExpectSame(const Caster& c, const btVector3* tri, const SegmentTriangleCast& own,
                const SegmentTriangleCast& bullet) {
    ASSERT_EQ(own.answer, bullet.answer);
    if (own.answer != Answer::Hit) return;
    btScalar length = c.motion.length();
    EXPECT_NEAR(own.fraction * length, bullet.fraction * length, 1e-3f);
    EXPECT_GT(own.normal.dot(bullet.normal), 0.999f);
    ExpectContact(c, tri, own);
    ExpectContact(c, tri, bullet);
}

// A floor triangle at y = 0 spanning x, z in [0, 4], its right angle at the origin.
const btVector3 kFloor[3] = {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}};
// A wall triangle in the plane x = 2, from y = 0 up to y = 2.
const btVector3 kWall[3] = {{2, 0, 0}, {2, 2, 0}, {2, 0, 2}};

TEST(SegmentTriangleCast, CastsAtAFloorAndAWallGiveBulletsAnswers) {
    struct Case {
        const char* name;
        const btVector3* tri;
        Caster caster;
        Answer want;
        btScalar fraction;  // expected when it hits (negative: not checked)
    };
    const Case cases[] = {
        // A capsule of radius 0.3, core 0.5 each way, feet 0.1 above the floor, falling 0.2.
        {"falls onto the face",
         kFloor,
         {{1, 0.9f, 1}, 0.5f, 0.3f, {0, -0.2f, 0}},
         Answer::Hit,
         0.5f},
        {"falls short of the face",
         kFloor,
         {{1, 0.9f, 1}, 0.5f, 0.3f, {0, -0.05f, 0}},
         Answer::Miss,
         -1},
        {"rests within a millimetre",
         kFloor,
         {{1, 0.8005f, 1}, 0.5f, 0.3f, {0, -0.2f, 0}},
         Answer::Hit,
         0.0f},
        {"slides along the face",
         kFloor,
         {{1, 0.8005f, 1}, 0.5f, 0.3f, {0.5f, 0, 0}},
         Answer::Miss,
         -1},
        {"rises off the face",
         kFloor,
         {{1, 0.8005f, 1}, 0.5f, 0.3f, {0, 0.5f, 0}},
         Answer::Miss,
         -1},
        {"falls onto the far edge",
         kFloor,
         {{-0.2f, 0.9f, 1}, 0.5f, 0.3f, {0, -0.3f, 0}},
         Answer::Hit,
         -1},
        {"falls onto the corner",
         kFloor,
         {{-0.15f, 0.9f, -0.15f}, 0.5f, 0.3f, {0, -0.3f, 0}},
         Answer::Hit,
         -1},
        {"falls past the corner",
         kFloor,
         {{-0.4f, 0.9f, -0.4f}, 0.5f, 0.3f, {0, -0.5f, 0}},
         Answer::Miss,
         -1},
        {"walks into the wall", kWall, {{1, 1, 0.5f}, 0.5f, 0.3f, {1, 0, 0}}, Answer::Hit, 0.7f},
        {"walks into it at a slant",
         kWall,
         {{1, 1, 0.5f}, 0.5f, 0.3f, {1, 0, 0.6f}},
         Answer::Hit,
         0.7f},
        {"walks along it", kWall, {{1.6f, 1, 0.5f}, 0.5f, 0.3f, {0, 0, 1}}, Answer::Miss, -1},
        {"its top edge under the rounded foot",
         kWall,
         {{2.2f, 2.85f, 0.5f}, 0.5f, 0.3f, {0, -1.0f, 0}},
         Answer::Hit,
         -1},
        {"a sphere onto the face",
         kFloor,
         {{1, 0.5f, 2}, 0, 0.25f, {0.1f, -0.5f, 0}},
         Answer::Hit,
         0.5f},
        {"a sphere at the wall's edge",
         kWall,
         {{1, 1, -0.2f}, 0, 0.25f, {2, 0, 0}},
         Answer::Hit,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentTriangleCast own = OwnCast(c.caster, c.tri);
        EXPECT_EQ(own.answer, c.want);
        if (c.want == Answer::Hit && c.fraction >= 0) {
            EXPECT_NEAR(own.fraction, c.fraction, 2e-3f);
        }
        ExpectSame(c.caster, c.tri, own, BulletCast(c.caster, c.tri));
    }
}

TEST(SegmentTriangleCast, HitsOnTheFaceAreTheFacesNormalAndTheFootOnIt) {
    SegmentTriangleCast own = OwnCast({{1, 0.9f, 1}, 0.5f, 0.3f, {0, -0.2f, 0}}, kFloor);
    ASSERT_EQ(own.answer, Answer::Hit);
    EXPECT_NEAR(own.normal.y(), 1.0f, 1e-6f);
    EXPECT_NEAR((own.point - btVector3(1, 0, 1)).length(), 0.0f, 1e-5f);
    // From below the normal points down, toward the caster.
    own = OwnCast({{1, -0.9f, 1}, 0.5f, 0.3f, {0, 0.2f, 0}}, kFloor);
    ASSERT_EQ(own.answer, Answer::Hit);
    EXPECT_NEAR(own.normal.y(), -1.0f, 1e-6f);
}

TEST(SegmentTriangleCast, ACoreThroughTheTriangleIsLeftToBullet) {
    // The core segment crosses the floor, and one whose end touches it.
    EXPECT_EQ(OwnCast({{1, 0.2f, 1}, 0.5f, 0.3f, {0.1f, 0, 0}}, kFloor).answer, Answer::Unsure);
    EXPECT_EQ(OwnCast({{1, 0.5f, 1}, 0.5f, 0.3f, {0, -0.1f, 0}}, kFloor).answer, Answer::Unsure);
}

// Random capsules and spheres cast at random triangles around them: every answer is Bullet's
// answer, apart from casts that end or graze within a hair of touching, where rounding may
// tip either of them.
TEST(SegmentTriangleCast, RandomCastsAgreeWithBullet) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    auto v = [&](float s) { return btVector3(u(rng), u(rng), u(rng)) * s; };
    int compared = 0, hits = 0;
    for (int i = 0; i < 4000; ++i) {
        btVector3 tri[3] = {v(2), v(2), v(2)};
        btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
        if (n.length() < 0.2f) continue;  // slivers
        Caster c;
        c.half = i % 3 == 0 ? 0.0f : 0.2f + 0.5f * std::fabs(u(rng));
        c.radius = 0.1f + 0.4f * std::fabs(u(rng));
        c.centre = v(2.5f);
        // Half of them head for the triangle.
        btVector3 middle = (tri[0] + tri[1] + tri[2]) / 3;
        c.motion = i % 2 ? v(3.0f) : (middle - c.centre) * (0.3f + std::fabs(u(rng))) + v(0.3f);
        SegmentTriangleCast own = OwnCast(c, tri);
        if (own.answer == Answer::Unsure) continue;
        SegmentTriangleCast bullet = BulletCast(c, tri);
        // Near the end of the motion or at a grazing touch either may tip.
        auto borderline = [&](const SegmentTriangleCast& s) {
            return s.answer == Answer::Hit &&
                   (s.fraction > 0.995f || std::fabs(s.normal.dot(c.motion.normalized())) < 0.05f);
        };
        if (own.answer != bullet.answer && (borderline(own) || borderline(bullet))) continue;
        SCOPED_TRACE(i);
        ExpectSame(c, tri, own, bullet);
        ++compared;
        if (own.answer == Answer::Hit) ++hits;
    }
    // The draw must have tried both sides in earnest.
    EXPECT_GT(compared, 3000);
    EXPECT_GT(hits, 500);
    EXPECT_LT(hits, compared - 500);
}

// Another character standing still: an upright capsule (a sphere when half is 0), and
// Bullet's answer for a cast at it.
struct Standing {
    btVector3 centre;
    btScalar half;
    btScalar radius;
};

std::unique_ptr<btConvexShape> ShapeOf(btScalar half, btScalar radius) {
    if (half > 0) return std::make_unique<btCapsuleShape>(radius, 2 * half);
    return std::make_unique<btSphereShape>(radius);
}

SegmentTriangleCast BulletCast(const Caster& c, const Standing& s) {
    std::unique_ptr<btConvexShape> caster = ShapeOf(c.half, c.radius);
    std::unique_ptr<btConvexShape> target = ShapeOf(s.half, s.radius);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btContinuousConvexCollision cast(caster.get(), target.get(), &simplex, &penetration);
    btConvexCast::CastResult r;
    r.m_fraction = 1;
    r.m_allowedPenetration = 0;
    btTransform from(btQuaternion::getIdentity(), c.centre);
    btTransform to(btQuaternion::getIdentity(), c.centre + c.motion);
    btTransform at(btQuaternion::getIdentity(), s.centre);
    SegmentTriangleCast out;
    if (cast.calcTimeOfImpact(from, to, at, at, r) && r.m_normal.length2() > 1e-4f) {
        out.answer = Answer::Hit;
        out.fraction = r.m_fraction;
        out.normal = r.m_normal.normalized();
        out.point = r.m_hitPoint;
    }
    return out;
}

SegmentTriangleCast OwnCast(const Caster& c, const Standing& s) {
    btVector3 up(0, c.half, 0), other(0, s.half, 0);
    return CastSegmentCapsule(c.centre - up, c.centre + up, c.radius, c.motion, s.centre - other,
                              s.centre + other, s.radius);
}

// Walkers meeting walkers: the same moment, normal and point as Bullet's, side by side
// (parallel cores, where the closest points are a whole stretch), head on, glancing, from above.
TEST(SegmentCapsuleCast, CastsAtAnotherCapsuleGiveBulletsAnswers) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    auto v = [&](float s) { return btVector3(u(rng), u(rng), u(rng)) * s; };
    int compared = 0, hits = 0;
    for (int i = 0; i < 3000; ++i) {
        Caster c;
        c.half = i % 4 == 0 ? 0.0f : 0.2f + 0.6f * std::fabs(u(rng));
        c.radius = 0.1f + 0.4f * std::fabs(u(rng));
        c.centre = v(3.0f);
        Standing s{v(1.0f), i % 5 == 0 ? 0.0f : 0.2f + 0.6f * std::fabs(u(rng)),
                   0.1f + 0.4f * std::fabs(u(rng))};
        // Mostly level walks toward it, some anywhere.
        btVector3 toward = s.centre - c.centre + v(0.8f);
        if (i % 3 != 2) toward.setY(0);
        c.motion = toward * (0.3f + std::fabs(u(rng)));
        SegmentTriangleCast own = OwnCast(c, s);
        if (own.answer == Answer::Unsure) continue;
        SegmentTriangleCast bullet = BulletCast(c, s);
        auto borderline = [&](const SegmentTriangleCast& x) {
            return x.answer == Answer::Hit &&
                   (x.fraction > 0.995f || std::fabs(x.normal.dot(c.motion.normalized())) < 0.05f);
        };
        if (own.answer != bullet.answer && (borderline(own) || borderline(bullet))) continue;
        SCOPED_TRACE(i);
        ASSERT_EQ(own.answer, bullet.answer);
        ++compared;
        if (own.answer != Answer::Hit) continue;
        ++hits;
        btScalar length = c.motion.length();
        EXPECT_NEAR(own.fraction * length, bullet.fraction * length, 1e-3f);
        EXPECT_GT(own.normal.dot(bullet.normal), 0.999f);
        // Both points on the standing one's surface, facing the caster.
        for (const SegmentTriangleCast* x : {&own, &bullet}) {
            btVector3 d(0, s.half, 0);
            btScalar t =
                s.half > 0 ? std::clamp((x->point.y() - s.centre.y()) / s.half, -1.0f, 1.0f) : 0.0f;
            btVector3 core = s.centre + d * t;
            EXPECT_NEAR((x->point - core).length(), s.radius, 2e-3f);
        }
    }
    EXPECT_GT(compared, 2500);
    EXPECT_GT(hits, 500);
    EXPECT_LT(hits, compared - 300);
}

TEST(SegmentCapsuleCast, SideBySideTheyStopAGapApartAndCoresThatMeetAreLeftToBullet) {
    // Two walkers of radius 0.3, 2 apart, one walking 3 at the other: it stops 0.6 short.
    SegmentTriangleCast own =
        OwnCast({{0, 1, 0}, 0.5f, 0.3f, {3, 0, 0}}, Standing{{2, 1, 0}, 0.5f, 0.3f});
    ASSERT_EQ(own.answer, Answer::Hit);
    EXPECT_NEAR(own.fraction * 3, 2.0f - 0.6f, 2e-3f);
    EXPECT_NEAR(own.normal.x(), -1.0f, 1e-5f);
    EXPECT_NEAR(own.point.x(), 1.7f, 1e-3f);
    // Walking away, or past with room to spare, meets nothing.
    EXPECT_EQ(OwnCast({{0, 1, 0}, 0.5f, 0.3f, {-3, 0, 0}}, Standing{{2, 1, 0}, 0.5f, 0.3f}).answer,
              Answer::Miss);
    EXPECT_EQ(
        OwnCast({{0, 1, 0}, 0.5f, 0.3f, {3, 0, 0}}, Standing{{2, 1, 0.7f}, 0.5f, 0.3f}).answer,
        Answer::Miss);
    EXPECT_EQ(
        OwnCast({{2, 1, 0}, 0.5f, 0.3f, {1, 0, 0}}, Standing{{2, 1.2f, 0}, 0.5f, 0.3f}).answer,
        Answer::Unsure);
}

}  // namespace
}  // namespace by::test
