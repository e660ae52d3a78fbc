#include "platform/physics/detail/ControllerMove.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/detail/Messages.h"

namespace by::physics {

namespace {

// Sweeps stop this much short of what they hit, so the next sweep does not start inside it.
constexpr float kBackOff = 1e-4f;
constexpr int kSlideIterations = 4;
// Overlaps shallower than this are left to the skin; deeper ones are pushed out first.
constexpr float kRecoverTolerance = 0.005f;
constexpr int kRecoverIterations = 4;
constexpr float kTiny = 1e-6f;
const Vector3 kUp{0.0f, 1.0f, 0.0f};
const Vector3 kDown{0.0f, -1.0f, 0.0f};

struct Pass {
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerHitRecord> hits;
    Vector3 end;
    bool badStep = false;  // the step landed where it may not
};

// The move in up to three sweeps, as a capsule controller does it: up (the upward part of
// the motion, plus the step offset when stepping), sideways (sliding along what it meets,
// whose normals are flattened so it never climbs walls), down (the downward part plus the
// step taken). It sweeps a capsule grown by the skin width, so it stays that far from
// everything.
class Planner {
  public:
    Planner(PhysicsWorld::Impl& w, const CharacterController& cc, float radius, float halfSegment)
        : w_(w),
          cc_(cc),
          sweep_(radius + std::max(cc.skinWidth, 0.0f), 2.0f * halfSegment),
          core_(radius, 2.0f * halfSegment),
          height_(2.0f * (halfSegment + radius)),
          bottom_(halfSegment + radius),
          skin_(std::max(cc.skinWidth, 0.0f)) {
        filter_.ignoreBelow = &cc.transform();
        filter_.ignoreBody = cc.entry() ? cc.entry()->body : nullptr;
        // Bodies that overlap the capsule are pushed away by the simulation instead.
        recoverFilter_ = filter_;
        recoverFilter_.skipSimulated = true;
        walkableY_ = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad) - 1e-4f;
    }

    ControllerMoveResult Run(Vector3 start, Vector3 motion) {
        Vector3 pos = start;
        AreaScope area(w_, AreaOf(start, motion));
        Recover(pos);
        // On open ground a plain move is all it takes. Blocked sideways, try again stepping
        // up first, and keep that if it gets further and lands where a step may land (not
        // on anything higher than the step offset or too steep to stand on).
        Pass chosen = Moves(pos, motion, false);
        Vector3 side{motion.x, 0.0f, motion.z};
        if (cc_.stepOffset > 0.0f && side.sqrMagnitude() > kTiny * kTiny &&
            Progress(pos, chosen.end, side) < 0.999f) {
            Pass stepped = Moves(pos, motion, true);
            if (!stepped.badStep &&
                Progress(pos, stepped.end, side) > Progress(pos, chosen.end, side) + 1e-4f)
                chosen = std::move(stepped);
        }
        ControllerMoveResult r;
        r.flags = chosen.flags;
        r.displacement = chosen.end - start;
        r.hits = std::move(chosen.hits);
        return r;
    }

  private:
    // All the queries of one move, from any spot it may reach, come to the world as one area.
    struct Box {
        btVector3 lo, hi;
    };
    class AreaScope {
      public:
        AreaScope(PhysicsWorld::Impl& w, const Box& b) : w_(w) { w_.BeginArea(b.lo, b.hi); }
        ~AreaScope() { w_.EndArea(); }
        AreaScope(const AreaScope&) = delete;
        AreaScope& operator=(const AreaScope&) = delete;

      private:
        PhysicsWorld::Impl& w_;
    };

    // Where the capsule may go: pushed out a little (Recover), stepped up, along and down;
    // a little room on every side for the sweeps' own reach. Coming down onto the ground
    // from high above (Lift) is rare and asks the broadphase itself.
    Box AreaOf(Vector3 start, Vector3 motion) const {
        constexpr float kRoom = 0.1f;
        float across = sweep_.getRadius() + Vector3{motion.x, 0.0f, motion.z}.magnitude() + kRoom;
        float step = std::max(cc_.stepOffset, 0.0f);
        float below = bottom_ + skin_ + std::max(-motion.y, 0.0f) + step + kRoom;
        float above = bottom_ + skin_ + std::max(motion.y, 0.0f) + step + kRoom;
        btVector3 c(start.x, start.y, start.z);
        return {c - btVector3(across, below, across), c + btVector3(across, above, across)};
    }

    static float Progress(Vector3 from, Vector3 to, Vector3 side) {
        float want = side.magnitude();
        return Vector3::Dot(to - from, side / want) / want;
    }

    Pass Moves(Vector3 pos, Vector3 motion, bool useStep) {
        Pass p;
        Vector3 start = pos;
        float up = std::max(motion.y, 0.0f);
        float down = std::max(-motion.y, 0.0f);
        Vector3 side{motion.x, 0.0f, motion.z};
        float sideLen = side.magnitude();
        float step = useStep && sideLen > kTiny ? std::max(cc_.stepOffset, 0.0f) : 0.0f;

        float stepTaken = 0.0f;
        if (up + step > 0.0f) {
            QueryHit h;
            float got = Sweep(pos, kUp, up + step, h);
            if (h.entry) {
                if (up > 0.0f) p.flags |= CollisionFlags::Above;
                Record(p, h, kUp, got);
            }
            stepTaken = std::max(got - up, 0.0f);
        }

        if (sideLen > kTiny) {
            Vector3 wish = side / sideLen;
            Vector3 remaining = side;
            for (int i = 0; i < kSlideIterations; ++i) {
                float len = remaining.magnitude();
                if (len < kTiny) break;
                Vector3 dir = remaining / len;
                QueryHit h;
                float got = Sweep(pos, dir, len, h);
                if (!h.entry) break;
                p.flags |= CollisionFlags::Sides;
                Record(p, h, dir, got);
                Vector3 flat{h.normal.x, 0.0f, h.normal.z};
                // Walls slide horizontally; a near-level contact (a bump underfoot) slides
                // along its own plane.
                Vector3 plane = flat.magnitude() > 0.05f ? flat.normalized() : h.normal;
                remaining = dir * (len - got);
                float into = Vector3::Dot(remaining, plane);
                if (into < 0.0f) remaining -= plane * into;
                if (Vector3::Dot(remaining, wish) <= kTiny) break;
            }
        }

        float downDist = down + stepTaken;
        if (downDist > 0.0f) {
            QueryHit h;
            float got = Sweep(pos, kDown, downDist, h);
            if (h.entry) {
                p.flags |= CollisionFlags::Below;
                Record(p, h, kDown, got);
                // A step may only land on what stands at most stepOffset above the ground the
                // move started from (a skin below the capsule), and on ground one can stand on.
                if (stepTaken > 0.0f && pos.y > start.y + 1e-4f &&
                    (h.faceNormal.y < walkableY_ ||
                     h.point.y > start.y - bottom_ - skin_ + cc_.stepOffset + 1e-3f))
                    p.badStep = true;
            }
        }
        p.end = pos;
        return p;
    }

    // Moves pos along dir by up to dist; returns how far it went. hit.entry is set on a hit.
    float Sweep(Vector3& pos, Vector3 dir, float dist, QueryHit& hit) {
        hit = QueryHit{};
        QueryHit h;
        if (w_.Sweep(sweep_, pos, dir, dist, filter_, false, h)) {
            float got = std::max(h.distance - kBackOff, 0.0f);
            pos += dir * got;
            hit = h;
            return got;
        }
        pos += dir * dist;
        return dist;
    }

    void Record(Pass& p, const QueryHit& h, Vector3 dir, float got) {
        for (const ControllerHitRecord& r : p.hits)
            if (r.entry == h.entry->id) return;
        p.hits.push_back({h.entry->id, h.point, h.normal, dir, got});
    }

    void Recover(Vector3& pos) {
        for (int i = 0; i < kRecoverIterations; ++i) {
            Vector3 out;
            float depth;
            if (!w_.DeepestOverlap(core_, pos, recoverFilter_, out, depth) ||
                depth > -kRecoverTolerance)
                return;
            if (i == 0 && Lift(pos)) continue;
            pos += out * (-depth + kBackOff);
        }
    }

    // Sunk into the ground (a capsule whose centre was lowered, a block rebuilt around it):
    // come down onto the surface from up to one capsule height above, if there is room.
    bool Lift(Vector3& pos) {
        float reach = height_ + std::max(cc_.skinWidth, 0.0f);
        Vector3 top = pos + kUp * reach;
        QueryHit h;
        if (!w_.Sweep(sweep_, top, kDown, reach, recoverFilter_, false, h)) return false;
        Vector3 landing = top + kDown * std::max(h.distance - kBackOff, 0.0f);
        if (landing.y <= pos.y + kRecoverTolerance) return false;
        Vector3 out;
        float depth;
        if (w_.DeepestOverlap(core_, landing, recoverFilter_, out, depth) &&
            depth < -kRecoverTolerance)
            return false;
        pos = landing;
        return true;
    }

    PhysicsWorld::Impl& w_;
    const CharacterController& cc_;
    btCapsuleShape sweep_;
    btCapsuleShape core_;
    float height_;
    float bottom_;  // from the capsule's centre down to its lowest point
    float skin_;
    float walkableY_ = 0.0f;
    QueryFilter filter_;
    QueryFilter recoverFilter_;
};

}  // namespace

ControllerMoveResult PlanControllerMove(PhysicsWorld::Impl& world, const CharacterController& cc,
                                        Vector3 centre, Vector3 motion) {
    ShapeDims d = MeasureShape(cc.shape(), cc.transform().lossyScale());
    Planner planner(world, cc, d.radius, d.halfSegment);
    return planner.Run(centre, motion);
}

void DeliverControllerHits(PhysicsWorld::Impl& world, CharacterController& cc,
                           const std::vector<ControllerHitRecord>& hits) {
    for (const ControllerHitRecord& r : hits) {
        Collider::Entry* e = world.Live(r.entry);
        if (!e) continue;
        ControllerColliderHit hit;
        hit.controller = &cc;
        hit.collider = e->collider;
        hit.rigidbody = e->body ? e->body->rb : nullptr;
        hit.gameObject = &e->collider->gameObject();
        hit.transform = &hit.gameObject->transform();
        hit.point = r.point;
        hit.normal = r.normal;
        hit.moveDirection = r.moveDirection;
        hit.moveLength = r.moveLength;
        SendToComponents(cc.gameObject(), "OnControllerColliderHit", [&](Component& c) {
            if (world.Live(r.entry)) c.OnControllerColliderHit(hit);
        });
    }
}

}  // namespace by::physics
