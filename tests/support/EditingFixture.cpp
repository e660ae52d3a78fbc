/*
 * Adds the block editor and builder to the running flat world, points the view at world positions
 * and reads blocks back by world cell. SetUp starts the world and runs frames before it takes the
 * two singletons. Aiming writes the controller's target rotations and lets one frame apply them.
 * Block lookups go from world cell to chunk origin, to the chunk object of that name, to a cell
 * inside it.
 */
#include "tests/support/EditingFixture.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "player/FPController.h"
#include "world/Chunk.h"
#include "world/ChunkCoordinates.h"
#include "world/GameCore.h"

namespace by::test {

void EditingTest::SetUp() {
    PlayerWorldTest::SetUp();
    // A fatal assertion leaves only the function it is in, so the wrapper is needed to stop SetUp
    // as well.
    ASSERT_NO_FATAL_FAILURE(StartFlatWorld());
    Frames(40);  // the whole patch of chunks
    editor = AddDelCubes::instance;
    builder = MyBuilder::instance;
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(builder, nullptr);
}

void EditingTest::AimAt(Vector3 point) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    Vector3 d = point - camera->transform().position();
    // Yaw runs from +z toward +x, so d = (1, 0, 1) gives 45 degrees; 57.29578 turns radians into
    // degrees. Pitch is negated because looking up is negative: d = (0, 1, 1) gives -45.
    float yaw = std::atan2(d.x, d.z) * 57.29578f;
    float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
    fp->m_CharacterTargetRot = Quaternion::Euler(0, yaw, 0);
    fp->m_CameraTargetRot = Quaternion::Euler(pitch, 0, 0);
    Frames(1);
}

void EditingTest::AimAtFace(Vector3Int cell, Vector3Int n) {
    // The cell's centre plus half the normal: cell (3, 16, 4) with normal (0, 1, 0) gives (3.5,
    // 17, 4.5).
    AimAt(Vector3(cell.x + 0.5f + n.x * 0.5f, cell.y + 0.5f + n.y * 0.5f,
                  cell.z + 0.5f + n.z * 0.5f));
}

Chunk* EditingTest::ChunkAt(int x, int z) const {
    int ox = ChunkOriginOf(static_cast<float>(x), core->chunk_x_size);
    int oz = ChunkOriginOf(static_cast<float>(z), core->chunk_z_size);
    GameObject* go = GameObject::Find(ChunkName(ox, oz));
    return go ? go->GetComponent<Chunk>() : nullptr;
}

uint8_t EditingTest::BlockAt(int x, int y, int z) const {
    Chunk* c = ChunkAt(x, z);
    if (!c) return 255;
    // Chunks are split along x and z only, so y passes unchanged; with an origin at x = 16, world
    // x 19 is local 3.
    return c->GetBlocks(x - static_cast<int>(c->chunk_xyz.x), y,
                        z - static_cast<int>(c->chunk_xyz.z));
}

uint8_t EditingTest::RotAt(int x, int y, int z) const {
    Chunk* c = ChunkAt(x, z);
    if (!c) return 255;
    return c->GetBlocksRot(x - static_cast<int>(c->chunk_xyz.x), y,
                           z - static_cast<int>(c->chunk_xyz.z));
}

uint8_t EditingTest::Id(const std::string& name) const {
    return core->GetBlockIndex(name);
}

void EditingTest::Press(KeyCode k) {
    Input::InjectKey(k, true);
    Frames(1);
    // No frame follows the release, so the game sees it in the next frame the test runs.
    Input::InjectKey(k, false);
}

}  // namespace by::test
