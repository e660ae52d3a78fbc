#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/RenderSystem.h"
#include "player/FPController.h"
#include "tests/support/PlayerScreenFixture.h"
#include "world/Chunk.h"
#include "world/GameCore.h"

namespace by {
namespace {

class ScriptedWalkTest : public test::PlayerScreenTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Open(1280, 720);
    }
};

// Forward along +z, a drag that turns the view a quarter right, then forward along +x with a
// jump onto a one-block platform; the script is what --play reads.
constexpr const char* kWalk = R"(# forward for one second
key down w
wait 50
key up w
wait 2
# a quarter turn right: 600 pixels at 0.15 degrees each
touch down 0 300 400
wait 1
touch move 0 900 400
wait 1
touch up 0
wait 2
# half a second forward, a jump, and on for another second
key down w
wait 25
key down space
wait 5
key up space
wait 25
key up w
wait 40
)";

TEST_F(ScriptedWalkTest, ForwardTurnAndJumpEndWhereTheyShould) {
    constexpr int ground = 16;
    constexpr float surface = ground + 1.0f;
    StartFlat(ground);
    GameObject* player = core->player;
    auto* fp = player->GetComponent<FPController>();
    auto* capsule = player->GetComponent<CharacterController>();
    // A platform one block high across the way after the turn, from x = 17 on.
    Chunk* chunk = GameObject::Find("0 0")->GetComponent<Chunk>();
    for (int x = 17; x <= 24; ++x)
        for (int z = 12; z <= 23; ++z)
            chunk->SetBlocks(x, ground + 1, z, core->GetBlockIndex("stone"));
    chunk->RebuildMesh();
    player->transform().SetPosition({12.5f, surface + 1.0f, 12.5f});
    player->transform().SetLocalRotation(Quaternion::identity());
    fp->m_CharacterTargetRot = Quaternion::identity();
    Step(40, 0.02f);
    ASSERT_TRUE(capsule->isGrounded());

    std::string error;
    auto script = InputScript::Parse(kWalk, "walk", error);
    ASSERT_TRUE(script) << error;
    InputScriptPlayer play(std::move(*script), [this](const std::string& path) {
        return render->SaveScreenshot(path);
    });
    for (int frame = 0; frame < 1000 && !play.finished(); ++frame) {
        Step(1, 0.02f);
        ASSERT_TRUE(play.Advance()) << play.error();
    }
    ASSERT_TRUE(play.finished());
    Shot("walk_end");

    Vector3 p = player->transform().position();
    float feet = p.y - capsule->height * 0.5f;
    // 5 blocks along z, then 5.5 along x, up on the platform.
    EXPECT_NEAR(p.z, 12.5f + 5.0f, 0.05f);
    EXPECT_NEAR(p.x, 12.5f + 5.5f, 0.15f);
    EXPECT_NEAR(feet, surface + 1.0f, 0.1f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_TRUE(capsule->isGrounded());
}

}  // namespace
}  // namespace by
