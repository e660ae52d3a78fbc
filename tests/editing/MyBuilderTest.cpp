/*
 * Drives the builder with injected keys and aim, then checks its corner state, the marker objects
 * and the blocks that result. Keypad0 stores the cell in front of the aimed face as a corner and
 * moves aim_stage from 0 to 1 to 2. Once both corners are set, a number key in edit mode fills the
 * box between them and returns the stage to 0. The tests aim with AimAtFace before edit mode is
 * toggled and with PointAt after it.
 */
#include <gtest/gtest.h>

#include "editing/AimCube.h"
#include "editing/AimCursor.h"
#include "editing/BuilderCube.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "tests/support/EditingFixture.h"
#include "world/GameCore.h"

namespace by::test {
namespace {

constexpr int kTop = PlayerWorldTest::kGround + 1;

class BuilderTest : public EditingTest {
  protected:
    void SetUp() override {
        EditingTest::SetUp();
        // The order matters: Alpha3 is expected to place planks, the entry at index 2.
        builder->block_nums = {Id("stone"), Id("bricks"), Id("planks"),
                               Id("gold"),  Id("clay"),   Id("marble")};
    }
    // A corner on the top of a ground cell: the corner cell is the one above it.
    void CornerOn(int x, int z) {
        AimAtFace({x, kGround, z}, {0, 1, 0});
        Press(KeyCode::Keypad0);
    }
    // The mouse over a world point, as edit mode aims.
    void PointAt(Vector3 p) {
        // The world point is projected to screen pixels first, so the result depends on where the
        // main camera is now; the extra frame lets the new mouse position be processed before a
        // key is pressed.
        Vector3 s = Camera::main()->WorldToScreenPoint(p);
        Input::InjectMouseMove({s.x, s.y});
        Frames(1);
    }
};

TEST_F(BuilderTest, TwoCornersThenANumberKeyFillTheBoxAndTheNextKeyAddsOneBlock) {
    CornerOn(11, 15);
    ASSERT_EQ(builder->aim_stage, 1);
    GameObject* aim1 = GameObject::Find("aim1");
    ASSERT_NE(aim1, nullptr);
    EXPECT_EQ(aim1->transform().position(), Vector3(11.5f, kTop + 0.5f, 15.5f));
    EXPECT_EQ(builder->aim1, Vector3(11, kTop, 15));
    CornerOn(13, 16);
    ASSERT_EQ(builder->aim_stage, 2);
    EXPECT_EQ(builder->aim2, Vector3(13, kTop, 16));

    // Corners were accepted without edit mode, but the number key that fills the box needs it.
    builder->ToggleEditMode();
    Press(KeyCode::Alpha3);
    for (int x = 11; x <= 13; ++x)
        for (int z = 15; z <= 16; ++z) EXPECT_EQ(BlockAt(x, kTop, z), Id("planks"));
    EXPECT_EQ(builder->aim_stage, 0);
    // The markers are looked up one frame after the fill, so their removal need not be immediate.
    Frames(1);
    EXPECT_EQ(GameObject::Find("aim1"), nullptr);
    EXPECT_EQ(GameObject::Find("aim2"), nullptr);

    // Edit mode aims with the mouse.
    PointAt({9.5f, kTop, 14.5f});
    // With no corners left, the same key places a single block on the ground cell under the mouse.
    Press(KeyCode::Alpha3);
    EXPECT_EQ(BlockAt(9, kTop, 14), Id("planks"));
    EXPECT_EQ(BlockAt(9, kTop + 1, 14), 0);
}

TEST_F(BuilderTest, NumberKeysDeleteAndRotateWaitForEditMode) {
    SetBlock(12, kTop, 15, "bricks");
    AimAtFace({12, kTop, 15}, {0, 0, -1});
    size_t before = editor->changes.size();
    for (KeyCode k : {KeyCode::Alpha1, KeyCode::Alpha6, KeyCode::Backspace, KeyCode::RightShift})
        Press(k);
    EXPECT_EQ(editor->changes.size(), before);
    builder->ToggleEditMode();
    PointAt({12.5f, kTop + 0.5f, 15.0f});
    Press(KeyCode::RightShift);
    EXPECT_EQ(RotAt(12, kTop, 15), 1);
    Press(KeyCode::Backspace);
    EXPECT_EQ(BlockAt(12, kTop, 15), 0);
}

TEST_F(BuilderTest, ACornerKeyAimedAtTheSkyPlacesNoCorner) {
    AimAt({12.5f, 500.0f, 13.0f});
    Press(KeyCode::Keypad0);
    EXPECT_EQ(builder->aim_stage, 0);
    EXPECT_EQ(GameObject::Find("aim1"), nullptr);
    CornerOn(11, 15);
    // A miss must also leave an existing corner alone, so the stage stays at 1.
    AimAt({12.5f, 500.0f, 13.0f});
    Press(KeyCode::Keypad0);
    EXPECT_EQ(builder->aim_stage, 1);
}

TEST_F(BuilderTest, TheNudgeKeysMoveOnlyTheLastCornerAndTheStoredCornerFollows) {
    CornerOn(11, 15);
    CornerOn(13, 16);
    // Both keys are down in the same frame and their moves add up: one up and one along z takes
    // (13, kTop, 16) to (13, kTop + 1, 17).
    Input::InjectKey(KeyCode::PageUp, true);
    Input::InjectKey(KeyCode::Keypad8, true);
    Frames(1);
    Input::InjectKey(KeyCode::PageUp, false);
    Input::InjectKey(KeyCode::Keypad8, false);
    Frames(1);
    EXPECT_EQ(builder->aim2, Vector3(13, kTop + 1, 17));
    EXPECT_EQ(GameObject::Find("aim2")->transform().position(), Vector3(13.5f, kTop + 1.5f, 17.5f));
    EXPECT_EQ(builder->aim1, Vector3(11, kTop, 15));
    EXPECT_EQ(GameObject::Find("aim1")->transform().position(), Vector3(11.5f, kTop + 0.5f, 15.5f));
    struct Case {
        KeyCode key;
        Vector3 move;
    };
    for (Case c : {Case{KeyCode::PageDown, {0, -1, 0}}, Case{KeyCode::Keypad6, {1, 0, 0}},
                   Case{KeyCode::Keypad4, {-1, 0, 0}}, Case{KeyCode::Keypad2, {0, 0, -1}}}) {
        Vector3 before = builder->aim2;
        Press(c.key);
        EXPECT_EQ(builder->aim2, before + c.move) << KeyName(c.key);
    }
}

TEST_F(BuilderTest, TheCursorMarksTheAimedBlockAndWaitsAtTheOriginOtherwise) {
    AimCursor* cursor = FindObjectOfType<AimCursor>();
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(cursor->aim_object, nullptr);
    AimAtFace({12, kGround, 15}, {0, 1, 0});
    Frames(1);
    // The marker sits at the centre of the aimed ground cell itself, not in the free cell above it
    // where a block would go.
    EXPECT_EQ(cursor->aim_object->position(), Vector3(12.5f, kGround + 0.5f, 15.5f));
    AimAt({12.5f, 500.0f, 13.0f});
    Frames(1);
    EXPECT_EQ(cursor->aim_object->position(), Vector3::zero());
}

TEST(BuilderCubeTest, CubesSnapToCellsWithHalvesToEvenAndNamesLoseTheirSuffix) {
    Engine engine;
    GameObject* cube = GameObject::Create("leaves (3)");
    // Halves go to the even neighbour, so 2.5 becomes 2 and -1.5 becomes -2, while 0.4 simply
    // rounds to 0.
    cube->transform().SetPosition({2.5f, 0.4f, -1.5f});
    cube->AddComponent<BuilderCube>();
    engine.Step(0.02f);
    EXPECT_EQ(cube->transform().position(), Vector3(2, 0, -2));
    EXPECT_EQ(cube->name(), "leaves");
}

}  // namespace
}  // namespace by::test
