#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editing/AddDelCubes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "player/FPController.h"
#include "tests/support/PlayerScreenFixture.h"
#include "world/GameCore.h"

namespace by {
namespace {

constexpr int kGround = 16;

class AimScreenTest : public test::PlayerScreenTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(1280, 720);
        StartFlat(kGround);
    }
    // Looks down at a point in front of the player, the crosshair on it.
    void LookAt(Vector3 p) {
        FPController* fp = core->player->GetComponent<FPController>();
        Vector3 d = p - Camera::main()->transform().position();
        fp->m_CharacterTargetRot = Quaternion::Euler(0, std::atan2(d.x, d.z) * 57.29578f, 0);
        fp->m_CameraTargetRot =
            Quaternion::Euler(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f, 0, 0);
        Frame();
    }
    static float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
};

TEST_F(AimScreenTest, TheCrosshairAndTheAimedBlocksFrameAreDrawn) {
    Vector3 feet = core->player->transform().position();
    Vector3 cell{std::floor(feet.x), static_cast<float>(kGround), std::floor(feet.z) + 3};
    LookAt(cell + Vector3(0.5f, 1.0f, 0.5f));
    Texture f = Frame();
    Shot("aim");
    // The crosshair: white at its bars, dark beside them, over the light grass.
    Vector2 c{width * 0.5f, height * 0.5f};
    float darkest = 1.0f;
    for (float dy = -6; dy <= 6; dy += 1)
        darkest = std::min(darkest, Luma(Pixel(f, c + Vector2{14, dy})));
    EXPECT_GT(Luma(Pixel(f, c + Vector2{14, 0})), 0.9f);
    EXPECT_LT(darkest, Luma(Pixel(f, c + Vector2{40, 40})) - 0.15f);

    // The frame: dark lines along the aimed cell's top edges, where the grass around is light.
    Camera* cam = Camera::main();
    int dark = 0, samples = 0;
    for (float t = 0.2f; t <= 0.8f; t += 0.1f) {
        for (Vector3 edge :
             {Vector3(t, 1, 0), Vector3(t, 1, 1), Vector3(0, 1, t), Vector3(1, 1, t)}) {
            Vector3 s = cam->WorldToScreenPoint(cell + edge);
            ++samples;
            if (Luma(Pixel(f, {s.x, s.y})) < 0.15f) ++dark;
        }
    }
    EXPECT_GT(dark, samples * 3 / 4) << dark << " of " << samples;
    // Inside the cell the grass shows through.
    Vector3 mid = cam->WorldToScreenPoint(cell + Vector3(0.3f, 1, 0.7f));
    EXPECT_GT(Luma(Pixel(f, {mid.x, mid.y})), 0.2f);
}

}  // namespace
}  // namespace by
