/*
 * Checks what happens to a crate when the player walks into it. Each case puts a crate in front of
 * the player, lets it settle, holds forward for a second and compares its position before and
 * after. Loose crates must move mostly forward, and a kinematic one must not move at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "player/FPController.h"
#include "tests/support/PlayerWorldFixture.h"

namespace by {
namespace {

class PushTest : public test::PlayerWorldTest {
  protected:
    // A one-block crate ahead of the player, resting on the ground or floating at chest height.
    Rigidbody* Crate(bool kinematic, bool floating) {
        GameObject* crate = GameObject::Create("crate");
        crate->AddComponent<BoxCollider>();
        auto* body = crate->AddComponent<Rigidbody>();
        body->mass = 1.0f;
        body->isKinematic = kinematic;
        body->useGravity = !floating;
        // The position is the crate's middle: 0.5 above the surface rests a one-block box on the
        // ground, while 1.2 leaves 0.7 of air under it.
        crate->transform().SetPosition({12.5f, kSurface + (floating ? 1.2f : 0.5f), 15.0f});
        return body;
    }
};

TEST_F(PushTest, WalkingIntoALooseBodyNudgesItAndAKinematicOneStays) {
    struct Case {
        const char* what;
        bool kinematic, floating;
    } cases[] = {
        {"loose on the ground", false, false},
        {"loose in the air", false, true},
        {"kinematic", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFlatWorld();
        Rigidbody* body = Crate(c.kinematic, c.floating);
        Transform& crate = body->transform();
        Seconds(0.5f);  // settles
        Vector3 start = crate.position();
        Hold(KeyCode::W);
        Seconds(1.0f);
        Let(KeyCode::W);
        Frames(2);
        Vector3 moved = crate.position() - start;
        if (c.kinematic) {
            // Exact equality, since even a slight nudge would be wrong here.
            EXPECT_EQ(moved, Vector3::zero());
        } else {
            EXPECT_GT(moved.z, 0.005f);
            EXPECT_LT(std::abs(moved.x), moved.z);
        }
        if (c.floating) {
            // Nothing slows it: each step's tenth of the walker's speed adds up, and it never
            // outruns the walker.
            EXPECT_GT(body->velocity().z, 0.1f * fp->m_RunSpeed / body->mass);
            EXPECT_LE(body->velocity().z, fp->m_RunSpeed + 1e-3f);
        }
        // The crate stays ahead, so the player pushed it and did not pass through.
        EXPECT_LT(Position().z, crate.position().z);
        // Removed at once, so the next case's crate does not meet this one at the same spot.
        DestroyImmediate(&body->gameObject());
    }
}

}  // namespace
}  // namespace by
