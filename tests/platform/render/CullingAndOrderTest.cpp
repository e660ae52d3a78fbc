/*
 * Checks which objects reach the draw lists and in what order. The first tests feed hand-picked
 * boxes and matrices to the frustum and bounds code, with no scene involved. The later ones build
 * small scenes of named quads, gather them with CollectRenderables, and pass the result with a
 * frustum to RenderQueue::Build or ShadowCasters. Results are compared as lists of mesh names, so
 * each quad's mesh carries the name of its object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

// A camera at the origin looking down +z, 90 degrees wide and high, near 1 and far 100.
Frustum ViewAlongZ() {
    // With 90 degrees and a square aspect the side planes are x = ±z and y = ±z, so at depth 10
    // the view reaches 10 units to each side. The box cases below rely on this.
    Matrix4x4 proj = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 100.0f);
    // The view is applied to a point first and the projection second, so the planes come out in
    // world space.
    return Frustum(proj * Matrix4x4::View({0, 0, 0}, Quaternion::identity()));
}

// The extents are half sizes: a center at z 100.5 with extent 1 spans 99.5 to 101.5. The name
// becomes part of the test's name, so it may hold only letters and digits and must differ from the
// other cases.
struct BoxCase {
    const char* name;
    Vector3 center;
    Vector3 extents;
    bool visible;
};

class FrustumTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FrustumTest, KeepsWhatCanBeSeen) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(ViewAlongZ().Intersects({c.center, c.extents}), c.visible);
}

// At z 10 the left edge of the view is x = -10. OffToTheLeft ends at x = -19 and is out, while
// PokingInFromTheLeft reaches -9.5 and is in. AboveTheView starts at y 25, yet its far side at z
// 15 sees no higher than 15. The last box spans z 0.2 to 0.6, wholly short of the near plane at 1.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumTest,
    ::testing::Values(BoxCase{"Ahead", {0, 0, 10}, {1, 1, 1}, true},
                      BoxCase{"Behind", {0, 0, -10}, {1, 1, 1}, false},
                      BoxCase{"PastTheFarPlane", {0, 0, 105}, {1, 1, 1}, false},
                      BoxCase{"StraddlingTheFarPlane", {0, 0, 100.5f}, {1, 1, 1}, true},
                      BoxCase{"OffToTheLeft", {-20, 0, 10}, {1, 1, 1}, false},
                      // Its right side reaches over the left plane x = -z.
                      BoxCase{"PokingInFromTheLeft", {-11.5f, 0, 10}, {2, 1, 1}, true},
                      BoxCase{"AboveTheView", {0, 30, 10}, {5, 5, 5}, false},
                      BoxCase{"AroundTheCamera", {0, 0, 0}, {3, 3, 3}, true},
                      BoxCase{
                          "BetweenCameraAndNearPlane", {0, 0, 0.4f}, {0.2f, 0.2f, 0.2f}, false}),
    [](const auto& info) { return info.param.name; });

TEST(TransformBoundsTest, RotatedAndScaledBoxesGrowToHoldTheirCorners) {
    Bounds local{{1, 0, 0}, {1, 2, 3}};
    Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 1, 1});
    // The center (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and then moved by 10 along
    // x. The half sizes scale to (2, 2, 3), and the turn swaps x and z.
    Bounds world = TransformBounds(local, m);
    // The local x axis (scaled by 2) turns onto the world's -z, local z onto world x.
    EXPECT_EQ(world.center, Vector3(10, 0, -2));
    EXPECT_EQ(world.extents, Vector3(3, 2, 2));
}

// Scenes of quads in front of a camera at the origin looking down +z.
class RenderQueueTest : public test::EngineTest {
  protected:
    // The base set-up runs first, since the camera is created in what it prepares. The screen size
    // is shared static state, so it is set afresh for each test.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 800;
        Screen::height = 600;
        GameObject* c = GameObject::Create("camera");
        c->SetTag("MainCamera");
        camera = c->AddComponent<Camera>();
    }

    // Makes a one-unit quad with a mesh and material of its own, so a test can change one object
    // through the returned renderer without touching the others. Passing false for bounds leaves
    // the mesh unmeasured.
    MeshRenderer* Add(const std::string& name, Vector3 at, MaterialKind kind, float alpha = 1.0f,
                      bool bounds = true) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        if (bounds) mesh->RecalculateBounds();
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<MeshFilter>()->mesh = mesh;
        auto* r = go->AddComponent<MeshRenderer>();
        r->material = std::make_shared<Material>();
        r->material->kind = kind;
        r->material->color.a = alpha;
        return r;
    }

    // Reads the camera and the scene anew on every call, so a test can move the camera and build
    // again. The position is passed beside the frustum because blended objects are sorted by it.
    RenderQueue Build() {
        Matrix4x4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix();
        return RenderQueue::Build(CollectRenderables(), Frustum(clip),
                                  camera->transform().position());
    }

    static std::vector<std::string> Names(const std::vector<RenderItem>& items) {
        std::vector<std::string> out;
        for (const RenderItem& i : items) out.push_back(i.mesh->name);
        return out;
    }

    Camera* camera = nullptr;
};

TEST_F(RenderQueueTest, BlendedObjectsComeLastFromFarthestToNearest) {
    Add("near water", {0, 0, 3}, MaterialKind::Transparent, 0.5f);
    Add("ground", {0, -1, 8}, MaterialKind::Opaque);
    Add("far water", {0, 0, 30}, MaterialKind::Transparent, 0.5f);
    Add("leaves", {1, 0, 5}, MaterialKind::Cutout);
    Add("mid water", {2, 0, 12}, MaterialKind::Transparent, 0.5f);
    // An Unlit object is placed by its alpha: at 0.4 it joins the blended list, while the marker
    // below, at full alpha, stays among the opaque ones.
    Add("faded marker", {0, 1, 6}, MaterialKind::Unlit, 0.4f);
    Add("marker", {0, 1, 7}, MaterialKind::Unlit);
    RenderQueue q = Build();
    // The opaque list keeps the order of adding here, not of distance: the three stand at z 8, 5
    // and 7.
    EXPECT_EQ(Names(q.opaque), (std::vector<std::string>{"ground", "leaves", "marker"}));
    EXPECT_EQ(Names(q.transparent),
              (std::vector<std::string>{"far water", "mid water", "faded marker", "near water"}));
    // Sorting follows the camera, not the scene.
    camera->transform().SetPosition({0, 0, 40});
    // The half turn makes the camera at z 40 look back at the quads, which would otherwise all lie
    // behind it and be culled.
    camera->transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(Names(Build().transparent),
              (std::vector<std::string>{"near water", "faded marker", "mid water", "far water"}));
}

TEST_F(RenderQueueTest, ObjectsOutOfViewAreLeftOutAndCounted) {
    Add("ahead", {0, 0, 10}, MaterialKind::Opaque);
    Add("behind", {0, 0, -10}, MaterialKind::Opaque);
    Add("water behind", {0, 0, -5}, MaterialKind::Transparent, 0.5f);
    Add("beyond far", {0, 0, 600}, MaterialKind::Opaque);
    // Never measured: drawn rather than culled by a box it does not have.
    Add("no bounds", {0, 0, -10}, MaterialKind::Opaque, 1.0f, false);
    RenderQueue q = Build();
    EXPECT_EQ(Names(q.opaque), (std::vector<std::string>{"ahead", "no bounds"}));
    EXPECT_TRUE(q.transparent.empty());
    // The count covers opaque and blended objects alike: the two behind the camera, and the one
    // past its far plane.
    EXPECT_EQ(q.culled, 3);
}

TEST_F(RenderQueueTest, OnlyActiveEnabledDisplaysWithMeshAndMaterialTakePart) {
    Add("shown", {0, 0, 10}, MaterialKind::Opaque);
    Add("disabled", {0, 0, 10}, MaterialKind::Opaque)->SetEnabled(false);
    Add("inactive", {0, 0, 10}, MaterialKind::Opaque)->gameObject().SetActive(false);
    Add("no material", {0, 0, 10}, MaterialKind::Opaque)->material = nullptr;
    MeshRenderer* empty = Add("empty mesh", {0, 0, 10}, MaterialKind::Opaque);
    // The filter still holds a mesh here, but one with nothing in it, which must be skipped just
    // like a missing material.
    empty->gameObject().GetComponent<MeshFilter>()->mesh->Clear();
    EXPECT_EQ(Names(CollectRenderables()), (std::vector<std::string>{"shown"}));
}

TEST_F(RenderQueueTest, ShadowCastersAreSolidObjectsThatAskToCast) {
    Add("ground", {0, 0, 10}, MaterialKind::Opaque);
    Add("leaves", {0, 0, 10}, MaterialKind::Cutout);
    Add("water", {0, 0, 10}, MaterialKind::Transparent, 0.5f);
    Add("marker", {0, 0, 10}, MaterialKind::Unlit);
    Add("no cast", {0, 0, 10}, MaterialKind::Opaque)->castShadows = false;
    Add("model", {0, 0, 10}, MaterialKind::VertexColor);
    Add("far away", {500, 0, 10}, MaterialKind::Opaque);
    // This matrix serves as the whole world-to-clip transform, a box reaching 50 units each way
    // from the origin. Only the object at x 500 falls outside, so the other absentees are dropped
    // for their material kind or their castShadows flag.
    Matrix4x4 light = Matrix4x4::Orthographic(-50, 50, -50, 50, -50, 50);
    EXPECT_EQ(Names(ShadowCasters(CollectRenderables(), Frustum(light))),
              (std::vector<std::string>{"ground", "leaves", "model"}));
}

}  // namespace
}  // namespace by
