#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "tests/support/PlayerScreenFixture.h"
#include "world/Chunk.h"
#include "world/ChunkCoordinates.h"
#include "world/GameCore.h"

namespace by {
namespace {

// A fixed view of a generated world (hills, water, trees and plants, shaped and edited
// blocks, hard shadows) against a picture taken of it from an earlier build: however the
// chunks' meshes are made and drawn, the world must look as it did.
//
// To take the reference again after a change that is meant to alter the picture:
//   BLOCKYARD_WRITE_REFERENCE=1 ./scripts/xvfb-run build/release/tests/test_world_screen
const std::string kReference =
    std::string(BLOCKYARD_SOURCE_DIR) + "/tests/world/screen/reference/world_view.png";

class WorldViewTest : public test::PlayerScreenTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(640, 360);
    }

    Chunk* ChunkAt(int x, int z) {
        const int ox = ChunkOriginOf(static_cast<float>(x), core->chunk_x_size);
        const int oz = ChunkOriginOf(static_cast<float>(z), core->chunk_z_size);
        GameObject* go = GameObject::Find(ChunkName(ox, oz));
        return go ? go->GetComponent<Chunk>() : nullptr;
    }
    // The top cell with a block in the world column (x, z).
    int Top(int x, int z) {
        Chunk* c = ChunkAt(x, z);
        int lx = x - static_cast<int>(c->chunk_xyz.x), lz = z - static_cast<int>(c->chunk_xyz.z);
        int y = c->size_y - 1;
        while (y > 0 && c->GetBlocks(lx, y, lz) == 0) --y;
        return y;
    }
    void Set(int x, int y, int z, const char* block, int rot = 0) {
        Chunk* c = ChunkAt(x, z);
        ASSERT_NE(c, nullptr);
        int lx = x - static_cast<int>(c->chunk_xyz.x), lz = z - static_cast<int>(c->chunk_xyz.z);
        c->SetBlocks(lx, y, lz, block ? core->GetBlockIndex(block) : 0);
        c->SetBlocksRot(lx, y, lz, rot);
        c->RebuildMesh();
    }

    // The world of a fixed seed with a few edits, seen by a camera of its own with the
    // interface and the player out of the way.
    void Compose() {
        StartSeeded(7);
        for (Canvas* canvas : FindObjectsOfType<Canvas>()) canvas->gameObject().SetActive(false);
        GameObject::Find("Player")->SetActive(false);
        Light::main()->shadows = LightShadows::Hard;

        // A stone tower, a dug pit, and shaped blocks turned four ways.
        const int tx = 3, tz = 9;
        const int ground = Top(tx, tz);
        for (int y = ground + 1; y < ground + 7; ++y) Set(tx, y, tz, "stone");
        for (int x = 6; x < 9; ++x)
            for (int z = 4; z < 6; ++z) Set(x, Top(x, z), z, nullptr);
        const char* shaped[] = {"chair", "table", "fence", "chair"};
        for (int i = 0; i < 4; ++i) Set(-2 + 2 * i, Top(-2 + 2 * i, 3) + 1, 3, shaped[i], i);
        // A pool with a plant beside it, in case the seed's own are out of view.
        for (int x = 10; x < 14; ++x)
            for (int z = 2; z < 5; ++z) Set(x, Top(x, z), z, "water");
        Set(9, Top(9, 1) + 1, 1, "plant_2");

        GameObject* eye = GameObject::Create("reference eye");
        eye->SetTag("MainCamera");
        Camera* camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 65.0f;
        camera->farClipPlane = 200.0f;
        camera->backgroundColor = Color::Hex(0x87CEEB);
        eye->transform().SetPosition({4.5f, static_cast<float>(Top(4, -6)) + 6.0f, -6.5f});
        eye->transform().SetEulerAngles({28.0f, 10.0f, 0.0f});
        Step(2, 0.02f);
    }
};

TEST_F(WorldViewTest, TheWorldLooksAsItDidBefore) {
    Compose();
    Texture now = Frame();
    Shot("world_view");
    if (std::getenv("BLOCKYARD_WRITE_REFERENCE")) {
        ASSERT_TRUE(render->SaveScreenshot(kReference));
        GTEST_SKIP() << "wrote " << kReference;
    }
    auto before = Texture::LoadPNG(kReference);
    ASSERT_NE(before, nullptr) << kReference;
    ASSERT_EQ(before->width(), now.width());
    ASSERT_EQ(before->height(), now.height());
    // Rasterising may round a pixel at an edge the other way; anything more is a change.
    int off = 0, worst = 0;
    const auto& a = now.pixels();
    const auto& b = before->pixels();
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a[i + k]) - int(b[i + k])));
        worst = std::max(worst, d);
        off += d > 6;
    }
    const int pixels = now.width() * now.height();
    EXPECT_LE(off, pixels / 500) << "pixels that changed, the largest change " << worst;
}

// The picture must show what it is meant to guard: land in the sun and in shadow, water,
// sky and the shaped blocks' colours, not a blank frame.
TEST_F(WorldViewTest, TheReferenceViewShowsTheWorld) {
    Compose();
    Texture f = Frame();
    int distinct = 0;
    int seen[64] = {};
    for (int y = 0; y < f.height(); y += 3)
        for (int x = 0; x < f.width(); x += 3) {
            Color c = f.GetPixel(x, y);
            int key = int(c.r * 3.99f) * 16 + int(c.g * 3.99f) * 4 + int(c.b * 3.99f);
            distinct += seen[key]++ == 0;
        }
    EXPECT_GE(distinct, 8);
}

}  // namespace
}  // namespace by
