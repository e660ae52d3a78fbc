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
// away from the player's holds only its video copies, seen by the camera or not (most of the
// patch is out of view), and the chunks around the player's keep their lists for edits.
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

TEST_F(ChunkListsDrawnTest, ChunksAwayFromThePlayersKeepNoListsOnceDrawnSeenOrNot) {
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
    int far = 0, near = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Chunk")) {
        const Chunk* c = go->GetComponent<Chunk>();
        const float away = std::max(std::fabs(c->chunk_xyz.x - cx) / core->chunk_x_size,
                                    std::fabs(c->chunk_xyz.z - cz) / core->chunk_z_size);
        const bool keeps = away <= 1.0f;
        (keeps ? near : far) += 1;
        for (const MeshPtr& mesh : MeshesOf(*c)) {
            EXPECT_EQ(mesh->listsReleased(), !keeps) << go->name() << " " << mesh->name;
            if (!keeps) {
                EXPECT_TRUE(mesh->vertices().empty()) << go->name();
            }
        }
    }
    EXPECT_EQ(near, 9);
    EXPECT_EQ(far, 20);
}

}  // namespace
}  // namespace by
