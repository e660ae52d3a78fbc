#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "tests/support/PlayerScreenFixture.h"
#include "world/Chunk.h"
#include "world/ChunkBuilds.h"
#include "world/GameCore.h"

namespace by {
namespace {

// The drawn game: once the patch has streamed in and a few frames have been drawn, every chunk
// holds only its video copies, seen by the camera or not (most of the patch is out of view).
// A chunk around the player's that is edited keeps its lists for the edits to come, for as long
// as it is told to after the last one; one farther out builds whole and lets them go again.
class ChunkListsDrawnTest : public test::PlayerScreenTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(320, 180);
    }

    static std::vector<MeshPtr> MeshesOf(const Chunk& c) {
        std::vector<MeshPtr> out;
        for (const GameObject* go : {&c.gameObject(), c.water, c.other_transparent}) {
            const auto* filter = go ? go->GetComponent<MeshFilter>() : nullptr;
            if (filter && filter->mesh && !filter->mesh->empty()) out.push_back(filter->mesh);
        }
        return out;
    }
};

TEST_F(ChunkListsDrawnTest, ChunksKeepNoListsOnceDrawnUnlessBeingEdited) {
    StartSeeded(1234);
    for (int i = 0; i < 100 && ChunkBuilds::waiting() > 0; ++i) Frame();
    ASSERT_EQ(ChunkBuilds::waiting(), 0u);
    Frame();
    ASSERT_GT(render->renderer().stats().culled, 0) << "some of the patch is out of view";
    // Enough frames for every chunk's meshes, a few sent a frame.
    for (int i = 0; i < 40; ++i) Frame();

    const Vector3 at = Camera::main()->transform().position();
    const float cx = std::floor(at.x / core->chunk_x_size) * core->chunk_x_size;
    const float cz = std::floor(at.z / core->chunk_z_size) * core->chunk_z_size;
    Chunk* near = nullptr;
    Chunk* far = nullptr;
    int chunks = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Chunk")) {
        Chunk* c = go->GetComponent<Chunk>();
        const float away = std::max(std::fabs(c->chunk_xyz.x - cx) / core->chunk_x_size,
                                    std::fabs(c->chunk_xyz.z - cz) / core->chunk_z_size);
        if (away == 1.0f) near = c;
        if (away == 2.0f) far = c;
        ++chunks;
        for (const MeshPtr& mesh : MeshesOf(*c)) {
            EXPECT_TRUE(mesh->listsReleased()) << go->name() << " " << mesh->name;
            EXPECT_TRUE(mesh->vertices().empty()) << go->name();
        }
    }
    EXPECT_EQ(chunks, 29);
    ASSERT_TRUE(near && far);

    const uint8_t stone = core->GetBlockIndex("stone");
    near->keep_lists_after_edit_secs = 0.25f;
    for (Chunk* c : {near, far}) {
        c->SetBlocks(5, 80, 5, stone);
        c->RebuildMesh();
    }
    for (int i = 0; i < 5; ++i) Frame();
    for (const MeshPtr& mesh : MeshesOf(*near))
        EXPECT_FALSE(mesh->listsReleased()) << near->gameObject().name() << " " << mesh->name;
    for (const MeshPtr& mesh : MeshesOf(*far))
        EXPECT_TRUE(mesh->listsReleased()) << far->gameObject().name() << " " << mesh->name;
    for (int i = 0; i < 30; ++i) Frame();  // half a second: the edits have stopped
    for (const MeshPtr& mesh : MeshesOf(*near))
        EXPECT_TRUE(mesh->listsReleased()) << near->gameObject().name() << " " << mesh->name;
}

}  // namespace
}  // namespace by
