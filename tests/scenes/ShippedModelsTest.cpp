/*
 * Checks the shipped box models against the object catalogue and against what the game needs of
 * them. Each test loads models by catalogue name, then measures either the model's data (parts,
 * pivots, boxes) or the objects built from it. The checks run from the list of files, through box
 * budget, size and placement, to character joints, eyes and walking, and end with car wheels and
 * seats. Part names and the parent index 0 matter throughout, since the limbs, wheels and seat are
 * found by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/WalkCycle.h"
#include "platform/app/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshFilter.h"
#include "scenes/ObjectCatalogue.h"
#include "tests/scenes/BoxModelFixture.h"

namespace by::test {
namespace {

using ShippedModelsTest = BoxModelTest;

using object_catalogue::Kind;
using object_catalogue::kItems;

// Keeps the catalogue's order and returns the entries' own name pointers, not copies. A kind
// without entries gives an empty list, and a loop over that would check nothing, which is why the
// counts are pinned in the next test.
std::vector<const char*> NamesOf(std::initializer_list<Kind> kinds) {
    std::vector<const char*> out;
    for (const object_catalogue::Item& e : kItems)
        if (std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end()) out.push_back(e.name);
    return out;
}

TEST_F(ShippedModelsTest, TheFilesAreTheCatalogueInItsOrder) {
    const char* expected[] = {"chair",    "table",       "sofa",    "lamp",    "crate",
                              "barrel",   "potted_tree", "ball",    "farmer",  "builder",
                              "explorer", "kid",         "car_red", "car_blue"};
    // Asserted first, so that the loop below can't index past the end of a shorter catalogue.
    ASSERT_EQ(std::size(kItems), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_STREQ(kItems[i].name, expected[i]);
    // The three groups cover the whole catalogue: 8 + 4 + 2 = 14 names.
    EXPECT_EQ(NamesOf({Kind::Furniture, Kind::Ball}).size(), 8u);
    EXPECT_EQ(NamesOf({Kind::Character}).size(), 4u);
    EXPECT_EQ(NamesOf({Kind::Car}).size(), 2u);

    // Nothing shipped beside them: a model without an entry would never be placed.
    auto stems = [](const std::string& folder, const std::string& extension) {
        // A set, because a directory is listed in no particular order. Comparing it with the names
        // finds a missing file as well as an extra one.
        std::set<std::string> out;
        for (const auto& f : std::filesystem::directory_iterator(Assets::Path(folder)))
            if (f.path().extension() == extension) out.insert(f.path().stem().string());
        return out;
    };
    std::set<std::string> names(std::begin(expected), std::end(expected));
    EXPECT_EQ(stems("models/objects", ".json"), names);
    EXPECT_EQ(stems("ui/objects", ".png"), names);
}

TEST_F(ShippedModelsTest, EveryModelLoadsAndBuildsWithinItsBudget) {
    for (const object_catalogue::Item& entry : object_catalogue::kItems) {
        SCOPED_TRACE(entry.name);
        BoxModel m = Shipped(entry.name);
        EXPECT_EQ(m.name(), entry.name);
        EXPECT_GT(m.boxCount(), 0);
        EXPECT_LE(m.boxCount(), 400);
        GameObject* holder = GameObject::Create("holder");
        GameObject* root = m.BuildUnder(holder->transform(), colours, atlas);
        ASSERT_NE(root, nullptr);
        // One object per part, atlas children aside, and a mesh on each part with boxes.
        std::vector<GameObject*> all = root->transform().Hierarchy();
        // Counts objects whose name is a part's name; the atlas children have names of their own
        // and drop out. A part built twice or left out changes the count.
        size_t parts = std::count_if(all.begin(), all.end(),
                                     [&](GameObject* go) { return m.FindPart(go->name()) >= 0; });
        EXPECT_EQ(parts, m.parts().size());
        int drawn = 0;
        for (MeshFilter* f : root->GetComponentsInChildren<MeshFilter>())
            drawn += f->mesh->vertexCount();
        // A box has six faces with four corners each, so 24 vertices: a model of 10 boxes must
        // draw 240. The sum takes in the atlas children's meshes too, so a box lost between the
        // two kinds of mesh shows here.
        EXPECT_EQ(drawn, 24 * m.boxCount());
    }
}

// Sizes in blocks (width x, height y, length z) the models were drawn to.
struct SizeCase {
    const char* name;
    Vector3 size;
    // Allowed either way on each axis: the farmer's 1.7 height with 0.15 accepts 1.55 to 1.85.
    float tolerance;
};

TEST_F(ShippedModelsTest, ModelsStandOnTheGroundCentredAtTheirSize) {
    const SizeCase cases[] = {
        {"chair", {0.5f, 0.9f, 0.5f}, 0.05f},         {"table", {1.0f, 0.8f, 0.75f}, 0.15f},
        {"sofa", {1.6f, 0.85f, 0.8f}, 0.1f},          {"lamp", {0.44f, 1.56f, 0.44f}, 0.1f},
        {"crate", {0.8f, 0.8f, 0.8f}, 0.01f},         {"barrel", {0.62f, 0.93f, 0.62f}, 0.05f},
        {"potted_tree", {0.64f, 1.23f, 0.64f}, 0.1f}, {"ball", {0.6f, 0.6f, 0.6f}, 0.02f},
        {"farmer", {0.7f, 1.7f, 0.6f}, 0.15f},        {"builder", {0.7f, 1.7f, 0.6f}, 0.15f},
        {"explorer", {0.7f, 1.7f, 0.6f}, 0.15f},      {"kid", {0.5f, 1.2f, 0.45f}, 0.1f},
        {"car_red", {1.6f, 1.4f, 3.0f}, 0.15f},       {"car_blue", {1.6f, 1.4f, 3.0f}, 0.25f},
    };
    // A new catalogue entry fails here until it is given a size.
    ASSERT_EQ(std::size(cases), std::size(kItems));
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bounds b = Shipped(c.name).Bounds();
        // The lowest point has to be at 0, or the model would float above the ground or sink into
        // it when placed.
        EXPECT_NEAR(b.min().y, 0.0f, 1e-4f);
        EXPECT_NEAR(b.center.x, 0.0f, 0.03f);
        EXPECT_NEAR(b.center.z, 0.0f, 0.1f);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(b.size()[axis], c.size[axis], c.tolerance) << "axis " << axis;
    }
}

// The walk cycle's limbs hang from the body by their names, so the animator goes on the
// built model's root part.
const char* const kLimbs[] = {"LeftLeg", "RightLeg", "LeftArm", "RightArm"};

TEST_F(ShippedModelsTest, CharactersHaveTheirJointsWhereTheLimbsMeetTheBody) {
    for (const char* name : NamesOf({Kind::Character})) {
        SCOPED_TRACE(name);
        BoxModel m = Shipped(name);
        ASSERT_EQ(m.parts()[0].name, "Body");
        // Part 0 is the body, so these are the bounds of the torso alone, without the limbs.
        Bounds body = BoundsOf(BoxesInModel(m, 0));
        float height = m.Bounds().size().y;
        for (const char* part : {"Head", "LeftLeg", "RightLeg", "LeftArm", "RightArm"}) {
            int p = m.FindPart(part);
            ASSERT_GE(p, 0) << part;
            EXPECT_EQ(m.parts()[static_cast<size_t>(p)].parent, 0) << part << " hangs from Body";
        }
        for (const char* part : kLimbs) {
            SCOPED_TRACE(part);
            int p = m.FindPart(part);
            Vector3 joint = m.PivotInModel(p);
            Bounds limb = BoundsOf(BoxesInModel(m, p));
            // Side and kind are read from the name: "LeftArm" starts with L and holds no "Leg", so
            // it is a left arm. Left is negative x.
            bool leg = std::string(part).find("Leg") != std::string::npos;
            bool left = part[0] == 'L';
            // At the top of the limb, on the limb's own side, inside it across.
            EXPECT_NEAR(joint.y, limb.max().y, leg ? 0.02f : 0.06f);
            EXPECT_TRUE(left ? joint.x < 0 : joint.x > 0);
            EXPECT_TRUE(joint.x > limb.min().x && joint.x < limb.max().x);
            EXPECT_TRUE(joint.z > limb.min().z && joint.z < limb.max().z);
            if (leg) {
                EXPECT_NEAR(limb.min().y, 0.0f, 1e-4f);  // feet on the ground
                // The hips: where a box of the body starts, right above the leg.
                auto atHip = [&](const ModelBox& b) {
                    // The box's underside must be level with the joint within 0.02, and the joint
                    // must lie within the box's width. One such box among the body's is enough.
                    return std::fabs(b.min.y - joint.y) < 0.02f && b.min.x <= joint.x &&
                           joint.x <= b.max.x;
                };
                std::vector<ModelBox> bodyBoxes = BoxesInModel(m, 0);
                EXPECT_TRUE(std::any_of(bodyBoxes.begin(), bodyBoxes.end(), atHip));
                // Keeps the hips above 0.3 of the full height: at least 0.51 for a character 1.7
                // high.
                EXPECT_GT(joint.y, 0.3f * height);
            } else {
                EXPECT_NEAR(joint.y, body.max().y, 0.1f);  // shoulders at its top
                // The sum halved is the middle of the arm in x, and extents is half the body's
                // width. The arm's middle must therefore lie at or beyond the body's side, which
                // keeps at least half of it clear of the torso.
                EXPECT_GE(std::fabs(limb.min().x + limb.max().x) * 0.5f, body.extents.x);
            }
        }
        Vector3 neck = m.PivotInModel(m.FindPart("Head"));
        EXPECT_NEAR(neck.y, body.max().y, 0.02f);
    }
}

TEST_F(ShippedModelsTest, CharactersLookAlongPlusZ) {
    for (const char* name : NamesOf({Kind::Character})) {
        SCOPED_TRACE(name);
        BoxModel m = Shipped(name);
        int head = m.FindPart("Head");
        std::vector<ModelBox> boxes = BoxesInModel(m, head);
        Bounds all = BoundsOf(boxes);
        // The eyes: small dark boxes, one each side, on the front of the head.
        int left = 0, right = 0;
        for (const ModelBox& b : boxes) {
            const Color c = b.box->color;
            // Eyes are told by colour and size, having no part of their own. The three channels
            // together must stay under 0.4, and textured boxes don't count.
            bool dark = !b.box->textured && c.r + c.g + c.b < 0.4f;
            // Measured along the diagonal: a cube of 0.05 has about 0.087 and passes, one of 0.08
            // has about 0.139 and is skipped.
            bool small = (b.max - b.min).magnitude() < 0.12f;
            if (!dark || !small) continue;
            // The back face of the box is tested, so the whole eye must lie in front of the middle
            // of the head.
            EXPECT_GT(b.min.z, all.center.z) << "an eye behind the head's middle";
            (b.min.x + b.max.x < 0 ? left : right)++;
        }
        EXPECT_GE(left, 1);
        EXPECT_GE(right, 1);
    }
}

TEST_F(ShippedModelsTest, CharactersWalkWithTheWalkCycleOnTheirRootPart) {
    for (const char* name : NamesOf({Kind::Character})) {
        SCOPED_TRACE(name);
        BoxModel m = Shipped(name);
        GameObject* holder = GameObject::Create(name);
        GameObject* body = m.BuildUnder(holder->transform(), colours, atlas);
        // The animator finds the limbs as children of its own object, so it goes on the root part
        // and not on the holder.
        auto* animator = body->AddComponent<Animator>(WalkCycle::Controller());
        Transform* leg = body->transform().Find("LeftLeg");
        ASSERT_NE(leg, nullptr);
        const MeshPtr& mesh = leg->gameObject().GetComponent<MeshFilter>()->mesh;
        // A copy, so the comparison in the loop is with the place the hip had before the walk.
        const Vector3 hip = leg->position();
        // The leg's mesh is measured from its hip pivot, so its lowest point is negative and the
        // sign is turned to give the length.
        const float length = -mesh->bounds().min().y;
        auto foot = [&] { return leg->TransformPoint({0, -length, 0}); };
        auto highest = [&] {
            // Starts below any real vertex, so the first one replaces it.
            float top = -1e9f;
            for (Vector3 v : mesh->vertices()) top = std::max(top, leg->TransformPoint(v).y);
            return top;
        };
        EXPECT_NEAR(foot().y, 0.0f, 1e-4f);
        animator->SetFloat(WalkCycle::kSpeed, 4.0f);  // one stride a second
        float widest = 0;
        // 16 frames of 0.0625 seconds make 1 second, which covers one full stride.
        for (int frame = 0; frame < 16; ++frame) {
            Step(1, 0.0625f);
            // Euler angles may read 350 for a swing of 10 degrees backwards. DeltaAngle turns that
            // into -10, so the widest swing isn't overstated.
            widest = std::max(widest, std::fabs(Mathf::DeltaAngle(0, leg->localEulerAngles().x)));
            // Turning about the hip: the hip stays put and the leg's top stays at the body.
            EXPECT_EQ(leg->position(), hip);
            // Corners at the top of the leg rise a little as it turns, hence the 0.08 of room.
            EXPECT_LT(highest(), hip.y + 0.08f);
        }
        EXPECT_GT(widest, 20.0f);
        // A 30 degree swing takes the foot half the leg's length forward.
        leg->SetLocalEulerAngles({30, 0, 0});
        // The sine of 30 degrees is 0.5. No frame runs after the angle is set, so the animator
        // can't replace it before the foot is measured.
        EXPECT_NEAR(std::fabs(foot().z - hip.z), 0.5f * length, 0.01f);
        // With the feet on the ground, the height of the hip is the length of the leg.
        EXPECT_NEAR(length, hip.y, 0.01f);
    }
}

TEST_F(ShippedModelsTest, CarsHaveFourWheelsAboutTheirCentresAndASeatInside) {
    for (const char* name : NamesOf({Kind::Car})) {
        SCOPED_TRACE(name);
        BoxModel m = Shipped(name);
        ASSERT_EQ(m.parts()[0].name, "Body");
        Bounds car = m.Bounds();
        struct WheelCase {
            const char* name;
            // Multiplying by these signs turns each corner into the same test: a back left hub at
            // x = -0.6 gives -0.6 * -1 = 0.6, which is over 0.4.
            float side, end;  // -1 left / +1 right, +1 front / -1 back
        } wheels[] = {
            {"WheelFL", -1, 1}, {"WheelFR", 1, 1}, {"WheelBL", -1, -1}, {"WheelBR", 1, -1}};
        for (const WheelCase& w : wheels) {
            SCOPED_TRACE(w.name);
            int p = m.FindPart(w.name);
            ASSERT_GE(p, 0);
            EXPECT_EQ(m.parts()[static_cast<size_t>(p)].parent, 0);
            Vector3 hub = m.PivotInModel(p);
            Bounds wheel = BoundsOf(BoxesInModel(m, p));
            // Turning about x rolls it in place: its pivot is the centre of its side view.
            EXPECT_NEAR(hub.y, wheel.center.y, 1e-4f);
            EXPECT_NEAR(hub.z, wheel.center.z, 1e-4f);
            EXPECT_TRUE(hub.x > wheel.min().x && hub.x < wheel.max().x);
            EXPECT_NEAR(wheel.min().y, 0.0f, 1e-4f);
            EXPECT_GT(hub.x * w.side, 0.4f);
            EXPECT_GT(hub.z * w.end, 0.6f);
            // Equal height and length, so the wheel keeps its size and ground contact as it rolls.
            EXPECT_NEAR(wheel.size().y, wheel.size().z, 1e-4f) << "round from the side";
        }
        int seat = m.FindPart("Seat");
        ASSERT_GE(seat, 0);
        // The seat is a bare pivot with nothing to draw; only its position is used.
        EXPECT_TRUE(m.parts()[static_cast<size_t>(seat)].boxes.empty());
        Vector3 s = m.PivotInModel(seat);
        EXPECT_TRUE(car.Contains(s));
        // Between the axles, and the player's eye (0.7 above the seat) under the top.
        EXPECT_LT(s.z, m.PivotInModel(m.FindPart("WheelFL")).z);
        EXPECT_GT(s.z, m.PivotInModel(m.FindPart("WheelBL")).z);
        // With the seat at 0.5 the eye is at 1.2, above the lower limit of 1.0 and under the top
        // of a car 1.4 high.
        EXPECT_GT(s.y + 0.7f, 1.0f);
        EXPECT_LT(s.y + 0.7f, car.max().y);
    }
}

}  // namespace
}  // namespace by::test
