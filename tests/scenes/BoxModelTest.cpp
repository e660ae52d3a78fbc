/*
 * Checks box models in three stages: the part tree read from JSON text, the game objects and
 * meshes built from it, and rays cast by the physics engine against colliders made from those
 * meshes. Expected values are worked out apart from the code under test: a small hand-written
 * figure gives known numbers, and a slab intersection over the model's boxes predicts where a ray
 * must land. The models in the object catalogue go through the same winding and ray checks, so a
 * new entry there is covered without a new test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ObjectCatalogue.h"
#include "tests/scenes/BoxModelFixture.h"

namespace by::test {
namespace {

// An arm listed before the body it hangs from, a hand on the arm (textured only) and an
// empty grip on the hand: the order, the nesting and both kinds of boxes in one model.
constexpr const char* kFigure = R"({"parts": [
  {"name": "Arm", "parent": "Body", "pivot": [0.5, 1, 0], "boxes": [
    {"min": [0, -0.5, -0.1], "max": [0.2, 0, 0.1], "color": "#ff8000"},
    {"min": [0, -0.7, -0.1], "max": [0.2, -0.5, 0.1], "atlas": [3, 2]}]},
  {"name": "Body", "pivot": [0, 0, 0], "boxes": [
    {"min": [-0.5, 0, -0.25], "max": [0.5, 1.5, 0.25], "color": "#00ff00"}]},
  {"name": "Hand", "parent": "Arm", "pivot": [0.1, -0.7, 0], "boxes": [
    {"min": [-0.1, -0.2, -0.1], "max": [0.1, 0, 0.1], "atlas": [4, 2]}]},
  {"name": "Grip", "parent": "Hand", "pivot": [0, -0.2, 0.3]}
]})";

// A parse failure is recorded but does not stop the test: the caller gets an empty model, so a
// test that indexes the parts has to assert their number first.
BoxModel Figure() {
    std::string error;
    std::optional<BoxModel> m = BoxModel::Parse(kFigure, "models/objects/figure.json", error);
    EXPECT_TRUE(m.has_value()) << error;
    return m ? *m : BoxModel{};
}

// The tolerance is absolute and applies to each axis by itself. The default suits sums of a few
// small numbers; the ray tests pass a wider one for hits computed far from the origin.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(BoxModelTest, PartsComeParentsFirstWithTheirPivotsChained) {
    BoxModel m = Figure();
    ASSERT_EQ(m.parts().size(), 4u);
    const char* order[] = {"Body", "Arm", "Hand", "Grip"};
    // The figure is a single chain, so in sorted order each part's parent is the one just before
    // it: Body has -1 for no parent, Arm 0, Hand 1 and Grip 2.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.parts()[static_cast<size_t>(i)].name, order[i]);
        EXPECT_EQ(m.parts()[static_cast<size_t>(i)].parent, i - 1) << order[i];
        EXPECT_EQ(m.FindPart(order[i]), i);
    }
    EXPECT_EQ(m.FindPart("Leg"), -1);
    EXPECT_EQ(m.name(), "figure");
    EXPECT_EQ(m.boxCount(), 4);
    // Pivots add up along the chain: Arm (0.5, 1, 0) plus Hand (0.1, -0.7, 0) gives (0.6, 0.3, 0),
    // and the Grip's (0, -0.2, 0.3) on top gives (0.6, 0.1, 0.3).
    ExpectNear(m.PivotInModel(m.FindPart("Hand")), {0.6f, 0.3f, 0.0f}, "hand");
    ExpectNear(m.PivotInModel(m.FindPart("Grip")), {0.6f, 0.1f, 0.3f}, "grip");
    // Index 1 is the Arm after sorting, though the text lists it first. Its second box has
    // "atlas": [3, 2], which is column first, then row.
    const BoxModel::Box& textured = m.parts()[1].boxes[1];
    EXPECT_TRUE(textured.textured);
    EXPECT_EQ(textured.column, 3);
    EXPECT_EQ(textured.row, 2);
    EXPECT_EQ(m.parts()[1].boxes[0].color, Color::Hex(0xff8000));
}

TEST_F(BoxModelTest, BuildingMakesOneObjectPerPartAtItsPivot) {
    BoxModel m = Figure();
    GameObject* holder = GameObject::Create("holder");
    // With the holder moved and turned, local and world positions differ, so a part placed in the
    // wrong space fails the checks below.
    holder->transform().SetPosition({10, 2, -4});
    holder->transform().SetEulerAngles({0, 90, 0});
    GameObject* body = m.BuildUnder(holder->transform(), colours, atlas);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->name(), "Body");
    EXPECT_EQ(body->transform().parent(), &holder->transform());
    EXPECT_EQ(holder->transform().childCount(), 1);

    Transform* arm = body->transform().Find("Arm");
    Transform* hand = body->transform().Find("Arm/Hand");
    Transform* grip = body->transform().Find("Arm/Hand/Grip");
    ASSERT_TRUE(arm && hand && grip);
    ExpectNear(arm->localPosition(), {0.5f, 1, 0}, "arm");
    ExpectNear(grip->localPosition(), {0, -0.2f, 0.3f}, "grip");
    // The pivots chain in the world too, turned with the holder.
    ExpectNear(grip->position(), holder->transform().TransformPoint({0.6f, 0.1f, 0.3f}), "grip");

    // One row for each object that must draw something. A part with flat boxes draws them itself
    // and hands its textured ones to a child called after it plus " atlas"; a part with textured
    // boxes only, like the hand, draws them on its own object.
    struct Drawn {
        Transform* at;
        int part;
        bool textured;
        const MaterialPtr& material;
        bool child;  // an atlas child at its part's pivot
    } drawn[] = {{&body->transform(), 0, false, colours, false},
                 {arm, 1, false, colours, false},
                 {arm->Find("Arm atlas"), 1, true, atlas, true},
                 {hand, 2, true, atlas, false}};
    for (const Drawn& d : drawn) {
        // The "Arm atlas" lookup went into the table unchecked, so a missing child has to stop the
        // test here, before it is dereferenced.
        ASSERT_NE(d.at, nullptr);
        SCOPED_TRACE(d.at->gameObject().name());
        auto* filter = d.at->gameObject().GetComponent<MeshFilter>();
        auto* renderer = d.at->gameObject().GetComponent<MeshRenderer>();
        ASSERT_TRUE(filter && renderer);
        EXPECT_EQ(filter->mesh, m.PartMesh(d.part, d.textured));
        EXPECT_EQ(renderer->material, d.material);
        if (d.child) {
            EXPECT_EQ(d.at->localPosition(), Vector3::zero());
        }
    }
    EXPECT_EQ(hand->childCount(), 1);  // the grip only: no atlas child without flat boxes
    EXPECT_EQ(grip->gameObject().GetComponent<MeshFilter>(), nullptr);
    EXPECT_EQ(grip->gameObject().GetComponent<MeshRenderer>(), nullptr);

    // Every copy shares the meshes made when the file was read.
    GameObject* again = m.BuildUnder(holder->transform(), colours, atlas);
    EXPECT_EQ(again->GetComponent<MeshFilter>()->mesh, body->GetComponent<MeshFilter>()->mesh);
}

TEST_F(BoxModelTest, BoundsAndTheMergedMeshCoverEveryBoxAtRest) {
    BoxModel m = Figure();
    // The grip's pivot lies outside the boxes: parts without boxes take no room.
    ExpectNear(m.Bounds().min(), {-0.5f, 0, -0.25f}, "min");
    // The 0.7 comes from the arm, pivot 0.5 plus box edge 0.2; the hand reaches just as far with
    // 0.6 + 0.1. Height and depth are the body's. Counting the grip's pivot would push z to 0.3.
    ExpectNear(m.Bounds().max(), {0.7f, 1.5f, 0.25f}, "max");
    const MeshPtr& merged = m.MergedMesh();
    ASSERT_NE(merged, nullptr);
    ExpectNear(merged->bounds().min(), m.Bounds().min(), "mesh min");
    ExpectNear(merged->bounds().max(), m.Bounds().max(), "mesh max");
    // A corner is stored once for each of the three faces it touches, as their normals differ: 6
    // faces of 4 vertices make 24 a box, and 2 triangles a face make 12. Four boxes give 96
    // vertices and 48 triangles.
    ASSERT_EQ(merged->vertexCount(), 4 * 24);
    EXPECT_EQ(merged->triangleCount(), 4 * 12);
    // The loop below indexes colours and coordinates by vertex number, so unequal lengths must
    // stop the test here.
    ASSERT_EQ(merged->colors().size(), merged->vertices().size());
    ASSERT_EQ(merged->uv().size(), merged->vertices().size());
    ASSERT_EQ(merged->normals().size(), merged->vertices().size());

    // Parts in order (body, arm, hand), boxes in order: each box's 24 vertices fill its box
    // exactly, with its colour, or white and coordinates inside its atlas cell.
    std::vector<ModelBox> boxes = BoxesInModel(m);
    ASSERT_EQ(boxes.size(), 4u);
    for (size_t b = 0; b < boxes.size(); ++b) {
        SCOPED_TRACE("box " + std::to_string(b));
        // Starting from the box's own first vertex keeps the origin out of the range. Box b owns
        // vertices b * 24 to b * 24 + 23, so box 2 starts at 48.
        Vector3 lo = merged->vertices()[b * 24], hi = lo;
        for (size_t v = b * 24; v < b * 24 + 24; ++v) {
            lo = Vector3::Min(lo, merged->vertices()[v]);
            hi = Vector3::Max(hi, merged->vertices()[v]);
            const BoxModel::Box& box = *boxes[b].box;
            EXPECT_EQ(merged->colors()[v], box.textured ? Color::white() : box.color);
            Vector2 uv = merged->uv()[v];
            if (box.textured) {
                // The atlas has 16 cells a side: for column 3, x must lie between 0.1875 and 0.25.
                // The comparisons are strict because a coordinate right on the border could pick
                // up the neighbouring cell.
                EXPECT_GT(uv.x, box.column / 16.0f);
                EXPECT_LT(uv.x, (box.column + 1) / 16.0f);
                EXPECT_GT(uv.y, box.row / 16.0f);
                EXPECT_LT(uv.y, (box.row + 1) / 16.0f);
            }
        }
        ExpectNear(lo, boxes[b].min, "min");
        ExpectNear(hi, boxes[b].max, "max");
    }
    // Part meshes are about their own pivots.
    ExpectNear(m.PartMesh(2, true)->bounds().min(), {-0.1f, -0.2f, -0.1f}, "hand mesh");
    // Null stands for nothing to draw: the hand has no flat box, the grip has no boxes, and 7 is
    // past the last part, which must give null too.
    EXPECT_EQ(m.PartMesh(2, false), nullptr);
    EXPECT_EQ(m.PartMesh(3, false), nullptr);
    EXPECT_EQ(m.PartMesh(7, false), nullptr);
}

// Two triangles a face, clockwise seen from outside (left-handed): (b - a) x (c - a) is the
// stored normal and points away from the box.
void ExpectOutwardFaces(const Mesh& mesh, const std::string& what) {
    // The loops below walk whole boxes of 24 vertices and 36 indices, stored in the same order. A
    // failure here leaves this helper only; the calling test goes on.
    ASSERT_EQ(mesh.vertexCount() % 24, 0) << what;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    int wrong = 0;
    for (size_t box = 0; box * 24 < v.size(); ++box) {
        Vector3 centre;
        // Each corner is among the 24 vertices three times, so their average is still the middle
        // of the box.
        for (size_t i = box * 24; i < box * 24 + 24; ++i) centre += v[i] / 24.0f;
        for (size_t k = box * 36; k < box * 36 + 36; k += 3) {
            Vector3 a = v[t[k]], b = v[t[k + 1]], c = v[t[k + 2]];
            Vector3 n = Vector3::Cross(b - a, c - a).normalized();
            Vector3 out = (a + b + c) / 3.0f - centre;
            // The vector from the box's middle to the triangle's middle points outward, so a
            // positive dot product means the face looks out. A triangle without area has no
            // positive product and counts as wrong.
            bool ok = Vector3::Dot(n, out) > 0 && n == mesh.normals()[t[k]] &&
                      n == mesh.normals()[t[k + 1]] && n == mesh.normals()[t[k + 2]];
            // Counting gives one failure a mesh instead of one for each bad triangle.
            wrong += ok ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0) << what << ": triangles facing inward or with other normals";
}

TEST_F(BoxModelTest, EveryFaceIsWoundClockwiseFromOutside) {
    // The temporary model lives until the whole call ends, so the mesh it holds stays valid inside
    // the helper.
    ExpectOutwardFaces(*Figure().MergedMesh(), "figure");
    for (const object_catalogue::Item& entry : object_catalogue::kItems) {
        BoxModel m = Shipped(entry.name);
        ASSERT_NE(m.MergedMesh(), nullptr) << entry.name;
        ExpectOutwardFaces(*m.MergedMesh(), entry.name);
        // Both kinds of mesh are asked for on each part; a kind the part lacks comes back null and
        // the if passes over it.
        for (int p = 0; p < static_cast<int>(m.parts().size()); ++p)
            for (bool textured : {false, true})
                if (const MeshPtr& mesh = m.PartMesh(p, textured))
                    ExpectOutwardFaces(*mesh, std::string(entry.name) + " " + mesh->name);
    }
}

// The engine's mesh collider takes rays on the front of triangles only: a model built and
// given colliders must be hit from outside, on the near face, and not from inside.
class BoxModelRayTest : public BoxModelTest {
  protected:
    void SetUp() override {
        BoxModelTest::SetUp();
        engine->AddSubsystem(std::make_unique<PhysicsWorld>());
    }
    // Gives each drawn mesh, atlas children included, a collider of the same shape. The holder is
    // moved but never turned, so a box in model space plus this position is the box in the world,
    // which the ray tests count on.
    GameObject* Place(const BoxModel& m, Vector3 at) {
        GameObject* holder = GameObject::Create(m.name());
        holder->transform().SetPosition(at);
        m.BuildUnder(holder->transform(), colours, atlas);
        for (MeshFilter* f : holder->GetComponentsInChildren<MeshFilter>())
            f->gameObject().AddComponent<MeshCollider>()->SetMesh(f->mesh);
        return holder;
    }
};

TEST_F(BoxModelRayTest, RaysHitTheNearFaceFromOutsideAndNothingFromInside) {
    BoxModel crate = Shipped("crate");
    const Vector3 at{3, 1, -2};
    Place(crate, at);
    Vector3 centre = at + crate.Bounds().center, half = crate.Bounds().extents;
    const Vector3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vector3 dir : dirs) {
        SCOPED_TRACE(::testing::Message() << dir.x << " " << dir.y << " " << dir.z);
        RaycastHit hit;
        // For direction (1, 0, 0) the ray starts 5 to the left of the middle and must stop at the
        // left face, half.x before the middle, with normal (-1, 0, 0).
        ASSERT_TRUE(Physics::Raycast(centre - dir * 5.0f, dir, hit, 20.0f));
        ExpectNear(hit.normal, -dir, "normal", 1e-4f);
        ExpectNear(hit.point, centre - Vector3::Scale(dir, half), "point", 1e-4f);
        // From the middle the triangles are seen from behind, so a collider that took both sides
        // would report the far face here.
        EXPECT_FALSE(Physics::Raycast(centre, dir, 20.0f));
    }
}

// Where a ray first enters one of the boxes, by slabs; -1 when it misses them all.
float FirstEntry(const std::vector<ModelBox>& boxes, Vector3 offset, Vector3 from, Vector3 dir) {
    float best = -1;
    for (const ModelBox& b : boxes) {
        // Starting at 0 leaves out boxes behind the ray's start; a start inside a box gives 0.
        float enter = 0, leave = 1e30f;
        for (int axis = 0; axis < 3; ++axis) {
            float lo = b.min[axis] + offset[axis], hi = b.max[axis] + offset[axis];
            if (dir[axis] == 0) {
                // A ray parallel to this pair of planes would divide by zero. It is between them
                // for its whole length or not at all; in the second case a leave of -1 is below
                // any enter, so the box is missed.
                if (from[axis] < lo || from[axis] > hi) leave = -1;
                continue;
            }
            // Going in a negative direction swaps the two planes: from 5 towards -1 with the box
            // at 2 to 3, t0 is 3 and t1 is 2, so the ray enters at 2 and leaves at 3.
            float t0 = (lo - from[axis]) / dir[axis], t1 = (hi - from[axis]) / dir[axis];
            enter = std::max(enter, std::min(t0, t1));
            leave = std::min(leave, std::max(t0, t1));
        }
        // The ray is in the box only where all three spans overlap, so entering after leaving is a
        // miss. A negative best means no box was met yet.
        if (enter <= leave && (best < 0 || enter < best)) best = enter;
    }
    return best;
}

TEST_F(BoxModelRayTest, EveryShippedModelIsHitWhereTheRayFirstMeetsABox) {
    float x = 0;
    for (const object_catalogue::Item& entry : object_catalogue::kItems) {
        SCOPED_TRACE(entry.name);
        BoxModel m = Shipped(entry.name);
        Vector3 at{x, 0, 0};
        x += 10.0f;  // far enough apart that rays meet one model only
        Place(m, at);
        std::vector<ModelBox> boxes = BoxesInModel(m);
        Vector3 lo = m.Bounds().min() + at, size = m.Bounds().size();
        int hits = 0;
        // A grid of rays down onto the model, in from its front and from its side, off any
        // box's edge.
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 8; ++j) {
                // u runs from about 0.046 to 0.921 and v from about 0.076 to 0.951, so the rays
                // stay inside the bounds.
                float u = (i + 0.37f) / 8.0f, v = (j + 0.61f) / 8.0f;
                struct Ray {
                    Vector3 from, dir;
                } rays[] = {
                    {{lo.x + u * size.x, lo.y + size.y + 2, lo.z + v * size.z}, {0, -1, 0}},
                    {{lo.x + u * size.x, lo.y + v * size.y, lo.z + size.z + 2}, {0, 0, -1}},
                    {{lo.x - 2, lo.y + v * size.y, lo.z + u * size.z}, {1, 0, 0}},
                };
                for (const Ray& r : rays) {
                    // The directions have length one, so the value returned is a distance and can
                    // be compared with the hit's.
                    float expected = FirstEntry(boxes, at, r.from, r.dir);
                    RaycastHit hit;
                    // The start is 2 outside the bounds, so a length of 8 passes through models up
                    // to 6 deep. A first box further in would be predicted but not reached, and
                    // the assert below would fail.
                    bool got = Physics::Raycast(r.from, r.dir, hit, 8.0f);
                    ASSERT_EQ(got, expected >= 0) << r.from.x << " " << r.from.y << " " << r.from.z;
                    if (!got) continue;
                    ++hits;
                    EXPECT_NEAR(hit.distance, expected, 1e-3f);
                    EXPECT_LT(Vector3::Dot(hit.normal, r.dir), -0.99f);
                }
            }
        // More than 48 of the 192 rays must hit; otherwise a model missed by both the prediction
        // and the engine would pass.
        EXPECT_GT(hits, 3 * 64 / 4);
    }
}

}  // namespace
}  // namespace by::test
