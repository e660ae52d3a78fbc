/*
 * Checks how objects from a small numbered catalogue are placed in the game world and what the
 * player can then do with them. The fixture builds the catalogue in code before each test, so the
 * expected positions follow from the sizes given here. A test spawns an object by number, mostly
 * straight through the manager, then aims the player's view at it and calls an action of the
 * editor, which finds its target by that aim. Frames are run between a change and its check where
 * the effect needs an update or a physics step. Results are read back from the spawned object's
 * components, the manager's count and the texts in the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editing/ObjectManager.h"
#include "editing/StandaloneObject.h"
#include "editing/Talk.h"
#include "editing/Vehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Text.h"
#include "player/FPController.h"
#include "player/Wander.h"
#include "tests/support/EditingFixture.h"
#include "world/GameCore.h"

namespace by::test {
namespace {

constexpr int kTop = PlayerWorldTest::kGround + 1;

// A catalogue of four test templates: a crate with a 1 x 0.5 x 2 mesh (half sizes 0.5, 0.25,
// 1), a ball with a body, a character that talks and walks, and a car with a seat.
class ObjectsTest : public EditingTest {
  protected:
    // The base set-up has to come first, because it provides the core that the manager is attached
    // to. The order of the list below fixes the numbers the tests use: crate 1, ball 2, character
    // 3, car 4. The limit of 3 is small enough for a test to reach with a few spawns.
    void SetUp() override {
        EditingTest::SetUp();
        manager = core->gameObject().AddComponent<ObjectManager>();
        manager->objects_limit = 3;
        manager->standalone_objects = {{Crate(), false, nullptr},
                                       {Ball(), false, nullptr},
                                       {Character(), true, nullptr},
                                       {Car(), true, nullptr}};
        Frames(1);
    }
    static Template Crate() {
        return Template("crate", [](GameObject& root) {
            auto mesh = std::make_shared<Mesh>("crate");
            // Three vertices are enough, since two of them are opposite corners: the bounds run
            // from (-0.5, -0.25, -1) to (0.5, 0.25, 1).
            mesh->SetVertices({{-0.5f, -0.25f, -1}, {0.5f, 0.25f, 1}, {0.5f, -0.25f, -1}});
            mesh->SetTriangles({0, 1, 2});
            mesh->RecalculateBounds();
            root.AddComponent<MeshFilter>()->mesh = mesh;
            root.AddComponent<BoxCollider>()->size = {1, 0.5f, 2};
            root.AddComponent<StandaloneObject>();
        });
    }
    // Has no MeshFilter, unlike the crate, so placement finds no mesh size to shift it by.
    static Template Ball() {
        return Template("ball", [](GameObject& root) {
            root.AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
            root.AddComponent<Rigidbody>()->mass = 0.5f;
            root.AddComponent<StandaloneObject>();
        });
    }
    static Template Character() {
        return Template("farmer", [](GameObject& root) {
            auto* capsule = root.AddComponent<CharacterController>();
            capsule->radius = 0.3f;
            capsule->height = 1.7f;
            // The centre is half the height of 1.7, which puts the capsule's bottom at the
            // object's origin, so its position is where its feet are.
            capsule->center = {0, 0.85f, 0};
            root.AddComponent<Rigidbody>()->isKinematic = true;
            root.AddComponent<Wander>();
            // With a single saying, the text that a talk shows can be predicted.
            root.AddComponent<Talk>()->sayings = {"Fine weather!"};
            root.AddComponent<StandaloneObject>();
        });
    }
    static Template Car() {
        return Template("car", [](GameObject& root) {
            auto* capsule = root.AddComponent<CharacterController>();
            capsule->radius = 0.7f;
            // The height is twice the radius, so the capsule is in effect a sphere, again resting
            // on the object's origin.
            capsule->height = 1.4f;
            capsule->center = {0, 0.7f, 0};
            root.AddComponent<Rigidbody>()->isKinematic = true;
            root.AddComponent<Wander>()->speed = 2.0f;
            GameObject* seat = GameObject::Create("Seat", &root.transform());
            seat->transform().SetLocalPosition({0, 1.68f, -0.3f});
            // Points at a child of the car itself, so the seat moves and turns with it.
            root.AddComponent<Vehicle>()->drive_position = &seat->transform();
            root.AddComponent<StandaloneObject>();
        });
    }
    // Matches a whole text exactly; a longer text that contains the words does not count.
    static bool Shown(const std::string& text) {
        for (Text* t : FindObjectsOfType<Text>())
            if (t->text == text) return true;
        return false;
    }
    static float Angle(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

    ObjectManager* manager = nullptr;
};

TEST_F(ObjectsTest, NumbersAreCataloguePlacesFromOne) {
    // All four count as standalone, although the flag in their catalogue entries is false for the
    // first two and true for the others.
    for (int n : {1, 2, 3, 4}) EXPECT_TRUE(manager->isStandalone(n)) << n;
    for (int n : {0, 5, -1}) EXPECT_FALSE(manager->isStandalone(n)) << n;
    GameObject* crate = manager->Spawn(1, {12, kTop, 16}, Quaternion::identity(), false);
    ASSERT_NE(crate, nullptr);
    // The object keeps the number it was spawned by, counted from one, and not its index 0 in the
    // list.
    EXPECT_EQ(crate->GetComponent<StandaloneObject>()->block_index, 1);
    EXPECT_TRUE(crate->CompareTag("NPC"));
    EXPECT_EQ(manager->Spawn(7, {12, kTop, 16}, Quaternion::identity(), false), nullptr);
}

TEST_F(ObjectsTest, ThePlayersHeadingTurnsAnObjectByQuarterTurns) {
    struct Case {
        float yaw;
        Vector3 angles;
    };
    // The rows sit on both sides of each diagonal. The exact diagonals 45, 135, 225 and 315 give
    // the same 180 as yaw 0, so the other three ranges exclude their ends: 135 gives 180 but 136
    // gives 0.
    const Case cases[] = {
        {0, {-90, 180, 0}},   {45, {-90, 180, 0}},  {46, {-90, 90, 0}},   {90, {-90, 90, 0}},
        {135, {-90, 180, 0}}, {136, {-90, 0, 0}},   {224, {-90, 0, 0}},   {225, {-90, 180, 0}},
        {226, {-90, -90, 0}}, {314, {-90, -90, 0}}, {315, {-90, 180, 0}}, {359, {-90, 180, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ObjectManager::PlacementAngles(c.yaw), c.angles) << c.yaw;

    // The heading is set as the controller's target, and a frame has to pass for the player to
    // turn before the spawn uses it.
    fp->m_CharacterTargetRot = Quaternion::Euler(0, 90, 0);
    Frames(1);
    // With true as the last argument the heading decides the rotation, not the identity passed in.
    // The half sizes (0.5, 0.25, 1) are added unturned: x 12.5 becomes 13 and z 16.5 becomes 17.5.
    GameObject* crate = manager->Spawn(1, {12.5f, kTop, 16.5f}, Quaternion::identity(), true);
    ASSERT_NE(crate, nullptr);
    EXPECT_LT(Angle(crate->transform().rotation(), Quaternion::Euler(-90, 90, 0)), 0.01f);
    // Moved by its mesh's half sizes along the world's axes.
    EXPECT_EQ(crate->transform().position(), Vector3(13.0f, kTop + 0.25f, 17.5f));
}

TEST_F(ObjectsTest, AnObjectWithoutAMeshIsPlacedWhereAsked) {
    GameObject* ball = manager->Spawn(2, {12.5f, kTop, 16.5f}, Quaternion::identity(), true);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->transform().position(), Vector3(12.5f, kTop, 16.5f));
}

TEST_F(ObjectsTest, ACharacterStandsUprightALittleAboveTheCellsCorner) {
    // The block's top is at kTop + 1, so the expected height of kTop + 1.1 leaves a gap of 0.1.
    // The expected x and z are the cell's corner, 12 and 16, not its middle.
    SetBlock(12, kTop, 16, "stone");
    AimAtFace({12, kTop, 16}, {0, 1, 0});
    editor->AddItemNPC(3);
    GameObject* farmer = GameObject::Find("farmer(Clone)");
    ASSERT_NE(farmer, nullptr);
    EXPECT_EQ(farmer->transform().position(), Vector3(12, kTop + 1.1f, 16));
    // Wander turned it to its first heading; placing itself gave it no tilt.
    Vector3 e = farmer->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
}

TEST_F(ObjectsTest, TheLimitCountsWhatStandsInTheWorld) {
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(manager->Spawn(1, {10.0f + i * 2, kTop, 20}, Quaternion::identity(), false),
                  nullptr);
    EXPECT_EQ(manager->objects_num, 3);
    EXPECT_EQ(manager->Spawn(1, {18, kTop, 20}, Quaternion::identity(), false), nullptr);
    EXPECT_TRUE(Shown("no more objects allowed"));
    // Taking one away makes room; a new world makes room for all.
    manager->Remove(*GameObject::FindGameObjectsWithTag("NPC").front());
    // The count drops at once, with no frame run since the removal.
    EXPECT_EQ(manager->objects_num, 2);
    EXPECT_NE(manager->Spawn(1, {18, kTop, 20}, Quaternion::identity(), false), nullptr);
    // The world was full again at this point, so three more spawns can succeed only if the old
    // objects no longer count.
    core->StartEmptyWithSeed(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(manager->Spawn(1, {10.0f + i * 2, 60, 20}, Quaternion::identity(), false),
                  nullptr)
            << i;
}

TEST_F(ObjectsTest, AimingAtAPlacedObjectRemovesItNotTheBlocks) {
    GameObject* crate = manager->Spawn(1, {12.5f, kTop + 1, 15.5f}, Quaternion::identity(), false);
    ASSERT_NE(crate, nullptr);
    Frames(1);
    // The box is 2 long in z, so centred on 15.5 it would begin at 14.5; the aim point lies just
    // inside that end.
    AimAt({12.5f, kTop + 1, 14.6f});
    // The number of block changes is kept to show that taking an object away records none.
    size_t records = editor->changes.size();
    EXPECT_TRUE(editor->RemoveAimedObject());
    EXPECT_EQ(manager->objects_num, 0);
    EXPECT_EQ(editor->changes.size(), records);
    EXPECT_FALSE(editor->RemoveAimedObject());  // nothing there now, and blocks are not objects
}

TEST_F(ObjectsTest, APushMovesABodyAlongTheViewAndNothingElse) {
    // The extra 0.3 is half the ball's side of 0.6, so it starts resting on the ground rather than
    // sunk into it.
    GameObject* ball =
        manager->Spawn(2, {12.5f, kTop + 0.3f, 15.5f}, Quaternion::identity(), false);
    ASSERT_NE(ball, nullptr);
    editor->force = 40.0f;
    Frames(1);
    AimAt({12.5f, kTop + 0.3f, 15.2f});
    editor->AddForce();
    Frames(3);
    EXPECT_GT(ball->GetComponent<Rigidbody>()->velocity().z, 0.5f);
    // The crate can be aimed at through its collider but has no Rigidbody, so the same push must
    // leave its position exactly as it was.
    GameObject* crate = manager->Spawn(1, {14.5f, kTop, 15.5f}, Quaternion::identity(), false);
    Vector3 before = crate->transform().position();
    AimAt({14.5f, kTop + 0.2f, 15.0f});
    editor->AddForce();
    Frames(3);
    EXPECT_EQ(crate->transform().position(), before);
}

TEST_F(ObjectsTest, ATalkerSaysOneOfItsSayingsAndASilentOneNothing) {
    GameObject* farmer = manager->Spawn(3, {12.5f, kTop, 15.5f}, Quaternion::identity(), false);
    ASSERT_NE(farmer, nullptr);
    // Stops the walking, so the farmer stays under the aim taken from its position below.
    farmer->GetComponent<Wander>()->speed = 0;
    Frames(2);
    AimAt(farmer->transform().position() + Vector3(0, 1.0f, 0));
    editor->Talk();
    EXPECT_TRUE(Shown("Fine weather!"));
    farmer->GetComponent<Talk>()->sayings.clear();
    // The first saying may still be on display, so the number of texts is compared instead of
    // looking for its words.
    size_t texts = FindObjectsOfType<Text>().size();
    editor->Talk();
    EXPECT_EQ(FindObjectsOfType<Text>().size(), texts);
}

TEST_F(ObjectsTest, RidingCarriesTheCarAndGettingOutLeavesItWhereItIs) {
    GameObject* car = manager->Spawn(4, {12.5f, kTop, 16.5f}, Quaternion::identity(), false);
    ASSERT_NE(car, nullptr);
    // A car that drove off by itself would leave the aim and spoil the position checks.
    car->GetComponent<Wander>()->speed = 0;
    Frames(5);
    editor->GetOutCar();  // walking: nothing happens
    EXPECT_FALSE(editor->in_car);
    AimAt(car->transform().position() + Vector3(0, 0.7f, 0));
    editor->GetInCar();
    ASSERT_TRUE(editor->in_car);
    EXPECT_EQ(editor->current_car, car->GetComponent<Vehicle>());
    // Riding works by making the car a child of the player, which is why its own wandering and its
    // CharacterController are put aside meanwhile.
    EXPECT_EQ(car->transform().parent(), &player->transform());
    EXPECT_TRUE(car->GetComponent<Wander>()->mounted);
    EXPECT_FALSE(car->GetComponent<CharacterController>()->enabled());
    // The player's own capsule is lowered while riding and goes back to zero on getting out, as
    // checked at the end.
    EXPECT_EQ(capsule->center, Vector3(0, -0.78f, 0));
    Vector3 seat = car->GetComponent<Vehicle>()->drive_position->position();
    EXPECT_LT(Vector3::Distance(player->transform().position(), seat), 1e-3f);

    // Driving: the car goes where the player goes.
    Vector3 offset = car->transform().position() - player->transform().position();
    // The offset is in world axes, so it stays the same only while the player drives straight
    // without turning.
    Hold(KeyCode::W);
    Frames(30);
    Let(KeyCode::W);
    Frames(5);
    EXPECT_LT(
        Vector3::Distance(car->transform().position() - player->transform().position(), offset),
        1e-3f);

    // Leaving the player must keep the car's world position; keeping its local one instead would
    // move it to a place near the world's origin.
    Vector3 parked = car->transform().position();
    editor->GetOutCar();
    EXPECT_FALSE(editor->in_car);
    EXPECT_EQ(car->transform().parent(), nullptr);
    EXPECT_LT(Vector3::Distance(car->transform().position(), parked), 1e-3f);
    EXPECT_FALSE(car->GetComponent<Wander>()->mounted);
    EXPECT_TRUE(car->GetComponent<CharacterController>()->enabled());
    EXPECT_EQ(capsule->center, Vector3::zero());
    // Getting out also requests a jump from the controller.
    EXPECT_TRUE(fp->m_Jump);
}

TEST_F(ObjectsTest, TheContextButtonsOfferWhatTheAimedObjectAllows) {
    // Plain objects are enough as buttons, because the test looks at nothing but their active
    // state.
    GameObject* push = GameObject::Create("btn_push");
    GameObject* remove = GameObject::Create("btn_remove");
    GameObject* getIn = GameObject::Create("btn_get_in_car");
    editor->btn_push = push;
    editor->btn_remove = remove;
    editor->btn_get_in_car = getIn;
    GameObject* car = manager->Spawn(4, {12.5f, kTop, 16.5f}, Quaternion::identity(), false);
    car->GetComponent<Wander>()->speed = 0;
    Frames(3);
    AimAt(car->transform().position() + Vector3(0, 0.7f, 0));
    // The buttons are checked after a frame has passed with the new aim, and again after one with
    // the player mounted.
    Frames(1);
    EXPECT_TRUE(getIn->activeSelf());
    EXPECT_TRUE(remove->activeSelf());
    EXPECT_TRUE(push->activeSelf());  // a body and a marker
    editor->GetInCar();
    Frames(1);
    EXPECT_FALSE(getIn->activeSelf());
    EXPECT_FALSE(remove->activeSelf());
}

}  // namespace
}  // namespace by::test
