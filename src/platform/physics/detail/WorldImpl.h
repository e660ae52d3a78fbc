#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/GridMesh.h"
#include "platform/physics/detail/ShapeDims.h"

namespace by {

class GameObject;
class Mesh;
class MeshCollider;
class Transform;

namespace physics {

// Broadphase groups. Pairs that can never matter (fixed against fixed, a trigger against
// scenery) are never even formed.
enum Group : int {
    kDynamic = 1,
    kKinematic = 2,  // kinematic bodies, controller capsules, colliders moved by transform
    kStatic = 4,
    kTrigger = 8,       // triggers on objects without a body or controller
    kBodyTrigger = 16,  // triggers riding on a body or a controller
};
int MaskFor(int group);

// What a Bullet object's user pointer holds.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Moves longer than this between two physics steps are jumps, not motion: a kinematic object
// that jumps does not hit what it lands on with the speed of the jump.
constexpr float kTeleportDistance = 1.0f;

struct ContactSample {
    btVector3 point;
    btVector3 normal;
    float separation = 0.0f;
};

}  // namespace physics

struct Collider::Entry {
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;
    uint64_t id = 0;
    bool controller = false;  // a character controller's capsule: always solid, kinematic
    bool trigger = false;     // as attached
    ColliderShape spec;
    Vector3 scale = Vector3::one();
    physics::ShapeDims dims;
    std::unique_ptr<btCollisionShape> shape;
    // A mesh collider's grid, cooked now if it was not yet.
    const physics::GridMesh& Grid() const;
    // The body it moves with: solids are children of its compound, triggers ride along on
    // their own object.
    Rigidbody::Entry* body = nullptr;
    std::unique_ptr<btRigidBody> object;  // own Bullet object (all but compound children)
    int group = 0;
    bool kinematic = false;  // own object that moves
    bool fresh = true;       // not yet through a physics step: moves are placements
    bool reshape = false;    // asked to rebuild its shape at the next sync
    size_t slot = 0;         // mesh colliders: the place in the world's list of them
    unsigned long version = 0;
    btTransform pose = btTransform::getIdentity();   // world pose of the shape
    btTransform local = btTransform::getIdentity();  // relative to the body's object (solids)
};

struct Rigidbody::Entry {
    PhysicsWorld::Impl* world = nullptr;
    Rigidbody* rb = nullptr;
    uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider::Entry*> solids;  // in compound child order
    std::vector<Collider::Entry*> riders;
    btVector3 com{0, 0, 0};  // centre of mass from the object's origin, in its rotated frame
    unsigned long version = 0;
    bool layoutDirty = true;
    bool inWorld = false;
    bool kinematic = false;
    float mass = 0.0f;
    bool useGravity = false;
    btVector3 stepVelocity{0, 0, 0};  // before the latest step, for relative velocities
    btTransform written = btTransform::getIdentity();  // the pose last given to the object
};

namespace physics {

// What a query may hit: triggers only when asked, never the colliders of one object's
// hierarchy or one body (a controller's own), and optionally no simulated bodies.
struct QueryFilter {
    bool triggers = false;
    const Transform* ignoreBelow = nullptr;
    const Rigidbody::Entry* ignoreBody = nullptr;
    bool skipSimulated = false;
    bool Accepts(const Collider::Entry& e) const;
    bool AcceptsObject(const btCollisionObject& o) const;
};

struct QueryHit {
    Collider::Entry* entry = nullptr;
    float distance = 0.0f;
    float fraction = 0.0f;  // sweeps: of the requested distance
    Vector3 point;
    Vector3 normal;      // toward the query
    Vector3 faceNormal;  // mesh hits: the triangle's own normal (toward the query); else normal
};

}  // namespace physics

// Everything the physics world owns. Split over the files of detail/: registry (who is in the
// world and in which body), sync (transforms and shapes into Bullet), step and contacts
// (callbacks), queries (casts, sweeps, overlaps).
struct PhysicsWorld::Impl {
    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Registry.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    // While the engine tears a scene down without hooks, objects are half gone: the body's
    // colliders are then only let go, not moved to another body.
    void Remove(Rigidbody& rb, bool teardown = false);
    void Adopt();
    Rigidbody::Entry* BodyFor(const Collider& c) const;
    void Attach(Collider::Entry& e, Rigidbody::Entry* body);
    void Detach(Collider::Entry& e);
    void ReattachBelow(GameObject& root);
    void AddObject(btRigidBody& o, int group);
    void RemoveObject(btRigidBody& o);
    Collider::Entry* Live(uint64_t id) const;
    void Forget(const GameObject& go);  // from `carried`, once it carries nothing
    static Collider::Entry* EntryOf(const btCollisionObject* o, int childIndex);
    void DetachAll();

    // Sync. Colliders and bodies are looked at in full once a frame and at each step
    // (`full`); mesh colliders, which are many and seldom change, only for what moved them,
    // what reshaped them and a glance at their fields.
    void Sync(bool full = false);
    // Lists a collider whose shape is to be made again at the next sync.
    void Reshape(Collider::Entry& e);
    // Syncs the colliders and bodies on a moved transform and everything under it.
    void SyncMoved(const Transform& t);
    void SyncCollider(Collider::Entry& e);
    void SyncBody(Rigidbody::Entry& b);
    void RebuildShape(Collider::Entry& e);
    void UpdatePose(Collider::Entry& e);
    void MoveObject(Collider::Entry& e, const btTransform& pose);
    void MakeKinematic(Collider::Entry& e);
    void RebuildBody(Rigidbody::Entry& b);
    void UpdateMass(Rigidbody::Entry& b);
    void ApplySettings(Rigidbody::Entry& b);
    void WakeBodiesIn(const btVector3& lo, const btVector3& hi);
    void Teleport(Rigidbody::Entry& b);
    static btTransform ShapePose(const Collider& c, const ColliderShape& s, Vector3 scale);
    static btTransform ObjectPose(const Transform& t);
    static btTransform BodyPose(const Rigidbody::Entry& b);
    void WriteBack();

    // Step and contacts.
    void Step(float dt);
    void GatherContacts();
    void DeliverContacts();
    void ForgetPairs(uint64_t id);

    // Queries (the world must be synced first). Directions are of unit length.
    bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, const physics::QueryFilter& f,
                 physics::QueryHit& hit);
    // Shapes the swept shape overlaps at its start are skipped when skipStartOverlaps is set;
    // otherwise they stop it at once when it moves into them.
    bool Sweep(const btConvexShape& shape, Vector3 from, Vector3 dir, float distance,
               const physics::QueryFilter& f, bool skipStartOverlaps, physics::QueryHit& hit);
    // A run of queries that all stay inside the box [lo, hi] (a controller's move) looks at
    // what the broadphase finds there once, instead of asking it again for each query.
    // Queries reaching outside the box still ask the broadphase. Nothing may move meanwhile.
    void BeginArea(const btVector3& lo, const btVector3& hi);
    void EndArea();
    // The deepest overlap of the shape placed at `at`: the way out and how deep (negative).
    bool DeepestOverlap(const btConvexShape& shape, Vector3 at, const physics::QueryFilter& f,
                        Vector3& out, float& depth);

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::map<uint64_t, std::unique_ptr<Collider::Entry>> colliders;
    std::map<uint64_t, std::unique_ptr<Rigidbody::Entry>> bodies;
    // A mesh collider as last synced, kept apart from its entry so that a glance at all of
    // them reads little besides the collider's fields and its mesh's version.
    struct MeshWatch {
        Collider::Entry* entry = nullptr;
        const MeshCollider* collider = nullptr;
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        Vector3 center;
        bool trigger = false;
        explicit MeshWatch(Collider::Entry& e);
        bool FieldsChanged() const;
    };
    std::vector<MeshWatch> meshes;            // mesh colliders, at their entry's slot
    std::vector<Collider::Entry*> others;     // all other colliders
    std::vector<Collider::Entry*> unstepped;  // fresh: not yet through a step
    std::vector<Collider::Entry*> reshaped;   // reshape set
    // What each object carries, so that a moved transform's colliders and bodies are found
    // without asking its components.
    struct OnObject {
        std::vector<Collider::Entry*> colliders;
        std::vector<Rigidbody::Entry*> bodies;
    };
    std::unordered_map<const GameObject*, OnObject> carried;
    bool layoutsDirty = false;  // some body's layoutDirty is set
    struct Area {
        bool active = false;
        btVector3 lo, hi;
        std::vector<btCollisionObject*> objects;
        bool Holds(const btVector3& a, const btVector3& b) const {
            return active && lo.x() <= a.x() && lo.y() <= a.y() && lo.z() <= a.z() &&
                   b.x() <= hi.x() && b.y() <= hi.y() && b.z() <= hi.z();
        }
    };
    Area area;
    long syncedFrame = -1;
    uint64_t nextId = 0;
    bool adopted = false;

    struct Pair {
        bool trigger = false;
        float minSeparation = 0.0f;
        std::vector<physics::ContactSample> samples;  // normals toward the pair's first entry
    };
    using PairKey = std::pair<uint64_t, uint64_t>;  // first < second
    std::map<PairKey, Pair> touching;               // as of the latest step
    std::map<PairKey, Pair> previous;
};

}  // namespace by
