/*
 * Loads the world scene with physics and the interface, starts it as a flat world, and gives tests
 * helpers to move the player, wait for a landing and change blocks. SetUp collects the pointers
 * that the other methods rely on, and StartFlatWorld then makes the ground. Time passes only
 * through the stepping helpers, so a placed player stays in the air until frames run.
 */
#include "tests/support/PlayerWorldFixture.h"

#include "platform/app/Screen.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "player/FPController.h"
#include "player/MyInput.h"
#include "tests/support/WorldScene.h"
#include "ui/ManageUI.h"
#include "world/Chunk.h"
#include "world/ChunkCoordinates.h"
#include "world/GameCore.h"

namespace by::test {

void PlayerWorldTest::SetUp() {
    EngineTest::SetUp();
    Screen::width = 1280;
    Screen::height = 720;
    engine->AddSubsystem(std::make_unique<PhysicsWorld>());
    engine->AddSubsystem(std::make_unique<UiSystem>());
    LoadWorldScene(*engine);
    core = GameCore::instance;
    ASSERT_NE(core, nullptr);
    ui = FindObjectOfType<ManageUI>();
    player = core->player;
    ASSERT_NE(player, nullptr);
    fp = player->GetComponent<FPController>();
    capsule = player->GetComponent<CharacterController>();
    ASSERT_NE(fp, nullptr);
    ASSERT_NE(capsule, nullptr);
    // The input singleton is read after a first frame, whereas core is taken straight after
    // loading.
    Frames(1);
    input = MyInput::instance;
    ASSERT_NE(input, nullptr);
}

void PlayerWorldTest::StartFlatWorld() {
    core->flat_center_override = true;
    core->flat_center = true;
    core->flat_center_size = 1000;
    core->flat_center_height = kGround;
    core->StartEmptyWithSeed(7);
    // SetUp does not insist on a ManageUI, so ui may be null here.
    if (ui) ui->SetPanel("pnl_running");
    // The first chunks come one a frame, nearest first; the player falls onto them.
    ASSERT_TRUE(Land());
    // The first landing can be anywhere, so the player is put at a known spot one unit above the
    // surface, at y = 18, and lands again.
    Place({12.5f, kSurface + 1.0f, 12.5f});
    ASSERT_TRUE(Land());
}

bool PlayerWorldTest::Land(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Frames(1);
        // Ground contact alone is not enough: the controller must also have ended its jump. The
        // default limit of 300 frames is 6 seconds.
        if (Grounded() && !fp->m_Jumping) {
            Frames(1);  // one more frame for the bookkeeping of the landing
            return true;
        }
    }
    return false;
}

void PlayerWorldTest::Place(Vector3 position) {
    player->transform().SetPosition(position);
    // Clearing the movement stops an earlier fall or walk from carrying on. The heading is set in
    // both the controller's target and the transform, so that the two agree.
    fp->m_MoveDir = Vector3::zero();
    fp->m_CharacterTargetRot = Quaternion::identity();
    player->transform().SetLocalRotation(Quaternion::identity());
}

float PlayerWorldTest::FeetY() const {
    // The capsule's centre is an offset from the object: at y = 18 with centre.y 0 and height 2,
    // the feet are at 17.
    return Position().y + capsule->center.y - capsule->height * 0.5f;
}

bool PlayerWorldTest::Grounded() const {
    return capsule->isGrounded();
}

void PlayerWorldTest::SetBlock(int x, int y, int z, const std::string& name) {
    int sx = core->chunk_x_size, sz = core->chunk_z_size;
    int ox = ChunkOriginOf(static_cast<float>(x), sx),
        oz = ChunkOriginOf(static_cast<float>(z), sz);
    GameObject* go = GameObject::Find(ChunkName(ox, oz));
    ASSERT_NE(go, nullptr) << "no chunk at " << ox << " " << oz;
    Chunk* chunk = go->GetComponent<Chunk>();
    uint8_t id = core->GetBlockIndex(name);
    // "air" is written as 0 whatever the index lookup returned. Subtracting the origin makes x and
    // z local to the chunk.
    chunk->SetBlocks(x - ox, y, z - oz, name == "air" ? 0 : id);
    chunk->RebuildMesh();
}

void PlayerWorldTest::Raise(Vector2Int from, Vector2Int to, int height, const std::string& name) {
    // kGround is itself the top solid cell, so h starts at 1: height 2 fills cells 17 and 18. If
    // from exceeds to on either axis, nothing is placed.
    for (int x = from.x; x <= to.x; ++x)
        for (int z = from.y; z <= to.y; ++z)
            for (int h = 1; h <= height; ++h) SetBlock(x, kGround + h, z, name);
}

}  // namespace by::test
