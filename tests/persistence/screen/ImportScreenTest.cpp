#include <gtest/gtest.h>

#include <cmath>

#include "persistence/ModelImport.h"
#include "persistence/VoxReader.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "tests/persistence/VoxBytes.h"
#include "tests/support/PlayerScreenFixture.h"
#include "world/GameCore.h"

namespace by::test {
namespace {

constexpr int kGround = 16;

class ImportScreenTest : public PlayerScreenTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(1280, 720);
        StartFlat(kGround);
    }
};

// Which of the four colours a pixel shows, by its strongest channels.
enum class Seen { Red, Blue, Yellow, White, Other };
Seen Classify(Color c) {
    if (c.r > 0.6f && c.g > 0.6f && c.b > 0.6f) return Seen::White;
    if (c.r > 0.5f && c.g > 0.45f && c.b < 0.35f) return Seen::Yellow;
    if (c.r > 0.45f && c.g < 0.3f && c.b < 0.3f) return Seen::Red;
    if (c.b > 0.4f && c.r < 0.35f) return Seen::Blue;
    return Seen::Other;
}

TEST_F(ImportScreenTest, AVoxWallStandsUprightAndUnmirroredBeforeThePlayer) {
    // A wall in MagicaVoxel's axes (x right, z up, its front at y = 0): red lower left, blue
    // lower right, yellow upper left, white upper right, as its maker saw it from the front.
    std::vector<std::vector<uint8_t>> voxels;
    for (uint8_t z = 0; z < 6; ++z)
        for (uint8_t x = 0; x < 8; ++x)
            voxels.push_back({x, 0, z, static_cast<uint8_t>(1 + (x >= 4) + 2 * (z >= 3))});
    VoxBytes c;
    c.Size(8, 1, 6).Xyzi(voxels).Rgba(
        {{200, 30, 30, 255}, {40, 60, 200, 255}, {240, 210, 40, 255}, {250, 250, 250, 255}});
    VoxelReadResult read = ReadVox(VoxBytes::File(c));
    ASSERT_TRUE(read.ok) << read.error;
    ModelImport::Result r = ModelImport::Place(read.model);
    ASSERT_EQ(r.placed, 48) << r.message;
    Frame();
    Texture f = Frame();
    Shot("import_wall");

    // The player sees the wall ahead: the quadrants' middles where the maker put them.
    Camera* cam = Camera::main();
    const Vector3 feet = core->player->transform().position();
    const float front = std::floor(feet.z) + ModelImport::GapFor(read.model) + 1;
    const float left = std::floor(feet.x) - 4;
    struct Case {
        float x, y;  // the quadrant's middle, from the wall's lower left corner
        Seen seen;
        const char* name;
    };
    // The upper half is seen from below: probed just above the middle, within the view.
    const Case cases[] = {{2, 1.5f, Seen::Red, "lower left"},
                          {6, 1.5f, Seen::Blue, "lower right"},
                          {2, 3.3f, Seen::Yellow, "upper left"},
                          {6, 3.3f, Seen::White, "upper right"}};
    for (const Case& q : cases) {
        Vector3 s = cam->WorldToScreenPoint({left + q.x, kGround + 1 + q.y, front});
        ASSERT_GT(s.z, 0) << q.name;
        ASSERT_TRUE(s.x >= 0 && s.x < width && s.y >= 0 && s.y < height) << q.name;
        EXPECT_EQ(Classify(Pixel(f, {s.x, s.y})), q.seen) << q.name;
    }
}

}  // namespace
}  // namespace by::test
