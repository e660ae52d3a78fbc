/*
 * Runs one physics step and turns Bullet's contacts into enter and exit callbacks on components.
 * Step syncs the world, lets Bullet advance, writes poses back, then gathers and delivers
 * contacts, in that order. Gathering folds contact points into one Pair per two colliders in
 * `touching`, and delivery compares that with `previous` to find what is new or gone. Callbacks
 * may remove colliders, so delivery works on copies and looks entries up again by id.
 */
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/Messages.h"
#include "platform/physics/detail/WorldImpl.h"

namespace by {

using namespace physics;

namespace {

// A pair starts touching when its shapes meet (bodies: within this much), and stays touching
// while Bullet keeps any contact for it. Bullet keeps contacts until the shapes are a little
// apart, so a resting pair does not flicker in and out.
constexpr float kBodyTouch = 0.005f;
constexpr float kTriggerTouch = 0.0f;

// Triggers report only when one side can move on its own: a body or a controller.
bool Carried(const Collider::Entry& e) {
    return e.body != nullptr || e.controller;
}
bool Simulated(const Collider::Entry& e) {
    return e.body != nullptr && !e.body->kinematic;
}

// Bodies answer with the velocity saved before the step, since the solver has already changed the
// real one in resolving the impact. A collider with neither a body nor a moving object of its own
// counts as at rest.
Vector3 VelocityOf(const Collider::Entry& e) {
    if (e.body) return ToBy(e.body->stepVelocity);
    if (e.object && e.kinematic) return ToBy(e.object->getLinearVelocity());
    return Vector3::zero();
}

// The objects that hear about a collider's contacts: its own, and its body's if that is
// another one.
std::vector<GameObject*> Listeners(const Collider::Entry& e) {
    std::vector<GameObject*> out{&e.collider->gameObject()};
    if (e.body && &e.body->rb->gameObject() != out.front())
        out.push_back(&e.body->rb->gameObject());
    return out;
}

// Builds the contact as `self` sees it. Relative velocity is the other's minus self's: falling at
// -5 in y onto fixed ground gives 0 - (-5) = +5. Stored normals point toward the pair's first
// entry, so they are flipped when self is the second.
Collision Describe(const Collider::Entry& self, const Collider::Entry& other, bool selfFirst,
                   const std::vector<ContactSample>& samples) {
    Collision c;
    c.collider = other.collider;
    c.rigidbody = other.body ? other.body->rb : nullptr;
    c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other.collider->gameObject();
    c.transform = &c.gameObject->transform();
    c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    for (const ContactSample& s : samples) {
        ContactPoint p;
        p.point = ToBy(s.point);
        p.normal = ToBy(selfFirst ? s.normal : -s.normal);
        p.separation = s.separation;
        p.thisCollider = self.collider;
        p.otherCollider = other.collider;
        c.contacts.push_back(p);
    }
    return c;
}

}  // namespace

void PhysicsWorld::Impl::Step(float dt) {
    Sync(true);
    // Must come before stepSimulation, which overwrites the velocities that contacts report as
    // impact speed.
    for (auto& [id, b] : bodies) b->stepVelocity = b->body->getLinearVelocity();
    // One Bullet step per fixed step: the engine's accumulator already applied the time scale.
    world.stepSimulation(dt, 0, dt);
    WriteBack();
    for (Collider::Entry* e : unstepped) e->fresh = false;
    unstepped.clear();
    GatherContacts();
    DeliverContacts();
}

void PhysicsWorld::Impl::GatherContacts() {
    std::map<PairKey, Pair> now;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider::Entry* a = EntryOf(m->getBody0(), p.m_index0);
            Collider::Entry* b = EntryOf(m->getBody1(), p.m_index1);
            if (!a || !b || a == b) continue;
            bool aFirst = a->id < b->id;
            // Ordering the ids gives one key whichever way round Bullet lists the two: ids 7 and 3
            // become {3, 7}, so several manifolds of the same colliders land in one Pair.
            PairKey key = aFirst ? PairKey{a->id, b->id} : PairKey{b->id, a->id};
            auto [it, inserted] = now.try_emplace(key);
            Pair& pair = it->second;
            if (inserted) {
                pair.trigger = a->trigger || b->trigger;
                pair.minSeparation = std::numeric_limits<float>::infinity();
            }
            float d = p.getDistance();
            if (d < pair.minSeparation) pair.minSeparation = d;
            if (pair.samples.size() < 4) {
                // Bullet's normal points from body 1 toward body 0.
                btVector3 n = aFirst ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
                pair.samples.push_back(
                    {(p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f, n, d});
            }
        }
    }
    touching.clear();
    for (auto& [key, pair] : now) {
        float threshold = pair.trigger ? kTriggerTouch : kBodyTouch;
        // Starting needs a gap strictly under the threshold, while a pair in `previous` is kept at
        // whatever gap Bullet still holds. Bodies 0.003 apart start touching; at 0.01 they stay
        // touching but would not start.
        if (previous.count(key) || pair.minSeparation < threshold)
            touching.emplace(key, std::move(pair));
    }
}

void PhysicsWorld::Impl::DeliverContacts() {
    struct Event {
        PairKey key;
        bool enter;
        Pair pair;
    };
    std::vector<Event> events;
    for (const auto& [key, pair] : touching)
        if (!previous.count(key)) events.push_back({key, true, pair});
    // Only triggers have an exit event; a solid pair that ends is dropped silently.
    for (const auto& [key, pair] : previous)
        if (!touching.count(key) && pair.trigger) events.push_back({key, false, pair});
    // Both maps are settled before the first callback, and the loop below reads only `events`, so
    // ForgetPairs may erase from them meanwhile.
    previous = touching;

    for (const Event& ev : events) {
        // A callback may have switched off or destroyed either side meanwhile.
        Collider::Entry* a = Live(ev.key.first);
        Collider::Entry* b = Live(ev.key.second);
        if (!a || !b) continue;
        if (ev.pair.trigger) {
            if (!Carried(*a) && !Carried(*b)) continue;
            const char* what = ev.enter ? "OnTriggerEnter" : "OnTriggerExit";
            for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
                // Taken now because a callback may destroy the entry `other` points to; the id
                // then tells, through Live, whether the collider can still be used.
                Collider* otherCollider = other->collider;
                uint64_t otherId = other->id;
                for (GameObject* go : Listeners(*self)) {
                    SendToComponents(*go, what, [&](Component& c) {
                        if (!Live(otherId)) return;
                        if (ev.enter) {
                            c.OnTriggerEnter(*otherCollider);
                        } else {
                            c.OnTriggerExit(*otherCollider);
                        }
                    });
                }
                // The loop's pairs hold raw pointers made before the first side's callbacks, so
                // both ids are looked up again before the second side is served.
                a = Live(ev.key.first);
                b = Live(ev.key.second);
                if (!a || !b) break;
            }
        } else {
            if (!Simulated(*a) && !Simulated(*b)) continue;
            // Both views, listener lists and ids are copied before the first callback, which may
            // destroy either entry.
            Collision toA = Describe(*a, *b, true, ev.pair.samples);
            Collision toB = Describe(*b, *a, false, ev.pair.samples);
            std::vector<GameObject*> listenA = Listeners(*a), listenB = Listeners(*b);
            uint64_t idA = a->id, idB = b->id;
            for (GameObject* go : listenA)
                SendToComponents(*go, "OnCollisionEnter", [&](Component& c) {
                    if (Live(idA) && Live(idB)) c.OnCollisionEnter(toA);
                });
            for (GameObject* go : listenB)
                SendToComponents(*go, "OnCollisionEnter", [&](Component& c) {
                    if (Live(idA) && Live(idB)) c.OnCollisionEnter(toB);
                });
        }
    }
}

// With the pairs gone from both maps, no later delivery finds an exit for this collider, and a new
// contact under the same id counts as an enter.
void PhysicsWorld::Impl::ForgetPairs(uint64_t id) {
    for (auto* pairs : {&previous, &touching}) {
        for (auto it = pairs->begin(); it != pairs->end();) {
            if (it->first.first == id || it->first.second == id) {
                it = pairs->erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace by
