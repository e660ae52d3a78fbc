#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/RenderFixture.h"

namespace by::test {
namespace {

class VideoMemoryTest : public RenderTest {
  protected:
    Renderer& renderer() { return render->renderer(); }
};

TEST_P(VideoMemoryTest, AMeshIsSentOncePerVersion) {
    GameObject* go = AddObject("chunk", FacingQuad(1.0f), MakeMaterial(MaterialKind::Opaque));
    Step(3);
    EXPECT_EQ(renderer().meshUploads(), 1);
    MeshPtr mesh = go->GetComponent<MeshFilter>()->mesh;
    mesh->SetVertices(mesh->vertices());
    Step(3);
    EXPECT_EQ(renderer().meshUploads(), 2);
    EXPECT_EQ(renderer().gpuMeshCount(), 1u);
}

// A mesh not kept on the CPU lets its lists go once its video copy is made, and is drawn from
// that copy as before; a mesh kept on the CPU keeps them.
TEST_P(VideoMemoryTest, AMeshNotKeptOnTheCpuIsDrawnFromItsVideoCopyAlone) {
    AddCamera({0, 0, -3}, {0, 0, 0});
    auto material = MakeMaterial(MaterialKind::Opaque);
    GameObject* kept = AddObject("kept", FacingQuad(0.8f), material, {-0.6f, 0, 0});
    GameObject* let = AddObject("let go", FacingQuad(0.8f), material, {0.6f, 0, 0});
    MeshPtr keptMesh = kept->GetComponent<MeshFilter>()->mesh;
    MeshPtr letMesh = let->GetComponent<MeshFilter>()->mesh;
    letMesh->keepOnCpu = false;
    const Texture first = Frame();
    EXPECT_FALSE(keptMesh->listsReleased());
    EXPECT_TRUE(letMesh->listsReleased());
    EXPECT_TRUE(letMesh->vertices().empty());
    const Texture later = Frame();
    const Vector2 at = Project({0.6f, 0, 0});
    const Color before = PixelAt(first, at.x, at.y), after = PixelAt(later, at.x, at.y);
    EXPECT_EQ(after.r, before.r);
    EXPECT_EQ(after.g, before.g);
    EXPECT_EQ(after.b, before.b);
    const Color background = PixelAt(later, 2, 2);
    EXPECT_NE(after.r + after.g + after.b, background.r + background.g + background.b)
        << "the quad whose lists went is still drawn";
    EXPECT_EQ(renderer().meshUploads(), 2);
}

// Most of a wide patch is out of view: its meshes get their video copies all the same, a few a
// frame, so that their lists go without waiting for the camera to turn; meshes kept on the CPU
// are not sent until they are seen.
TEST_P(VideoMemoryTest, MeshesOutOfViewLetTheirListsGoAFewAFrame) {
    auto material = MakeMaterial(MaterialKind::Opaque);
    constexpr int kBehind = Renderer::kUnseenUploadsPerFrame * 2 + 1;
    std::vector<MeshPtr> behind;
    for (int i = 0; i < kBehind; ++i) {
        GameObject* go =
            AddObject("behind", FacingQuad(0.8f), material, {static_cast<float>(i), 0, -10});
        behind.push_back(go->GetComponent<MeshFilter>()->mesh);
        behind.back()->keepOnCpu = false;
    }
    MeshPtr kept = AddObject("kept behind", FacingQuad(0.8f), material, {0, 1, -10})
                       ->GetComponent<MeshFilter>()
                       ->mesh;
    auto released = [&] {
        int n = 0;
        for (const MeshPtr& m : behind) n += m->listsReleased() ? 1 : 0;
        return n;
    };
    Step();
    EXPECT_EQ(renderer().stats().culled, kBehind + 1);
    EXPECT_EQ(released(), Renderer::kUnseenUploadsPerFrame);
    EXPECT_EQ(renderer().meshUploads(), Renderer::kUnseenUploadsPerFrame);
    Step(2);
    EXPECT_EQ(released(), kBehind);
    EXPECT_EQ(renderer().meshUploads(), kBehind);
    Step();
    EXPECT_EQ(renderer().meshUploads(), kBehind) << "each sent once";
    EXPECT_FALSE(kept->listsReleased());

    // Once the camera is behind them (the fixture's camera looks along +z from z = -5), they are
    // drawn from the copies made while out of view.
    camera->transform().SetPosition({0, 0, -14});
    const Texture seen = Frame();
    EXPECT_EQ(renderer().meshUploads(), kBehind + 1) << "only the kept mesh sent now";
    const Vector2 at = Project({0, 0, -10});
    const Color drawn = PixelAt(seen, at.x, at.y), background = PixelAt(seen, 2, 2);
    EXPECT_NE(drawn.r + drawn.g + drawn.b, background.r + background.g + background.b);
}

TEST_P(VideoMemoryTest, ReplacedAndDestroyedMeshesAndTexturesLeaveNothingBehind) {
    GameObject* go = AddObject("chunk", FacingQuad(1.0f), MakeMaterial(MaterialKind::Opaque));
    for (int i = 0; i < 20; ++i) {
        // Chunk rebuilds hand over a new mesh each time; the old one is dropped.
        go->GetComponent<MeshFilter>()->mesh = FacingQuad(1.0f + i * 0.01f);
        go->GetComponent<MeshRenderer>()->material->mainTexture =
            SolidTexture(2, 2, Color::white());
        Step();
        EXPECT_EQ(renderer().gpuMeshCount(), 1u);
        EXPECT_EQ(renderer().gpuTextureCount(), 1u);
    }
    EXPECT_EQ(renderer().meshUploads(), 20);
    DestroyImmediate(go);
    Step();
    EXPECT_EQ(renderer().gpuMeshCount(), 0u);
    EXPECT_EQ(renderer().gpuTextureCount(), 0u);
}

TEST_P(VideoMemoryTest, StatisticsCountDrawsTrianglesAndCulledObjects) {
    auto m = MakeMaterial(MaterialKind::Opaque);
    AddObject("ahead 1", FacingQuad(1.0f), m, {-1, 0, 0});
    AddObject("ahead 2", BoxMesh({0, 0, 0}, {1, 1, 1}), m, {1, 0, 0});
    AddObject("behind", FacingQuad(1.0f), m, {0, 0, -10});
    AddObject("far left", FacingQuad(1.0f), m, {-50, 0, 0});
    Step();
    RenderStats s = renderer().stats();
    EXPECT_EQ(s.objects, 2);
    EXPECT_EQ(s.culled, 2);
    EXPECT_EQ(s.shadowDrawCalls, 0);
    EXPECT_EQ(s.drawCalls, 1 + 2);       // the sky and the two objects
    EXPECT_EQ(s.triangles, 1 + 2 + 12);  // the sky's one triangle, a quad and a box
    Light* sun = AddSun({60, 0, 0}, 1.0f);
    sun->shadows = LightShadows::Hard;
    Step();
    s = renderer().stats();
    // Every caster near the camera goes into the shadow map, seen or not.
    EXPECT_EQ(s.shadowDrawCalls, 3);
    EXPECT_EQ(s.drawCalls, 1 + 3 + 2);
}

// The sun's shadow map takes its full size only once shadows are drawn: a game with shadows
// off never holds it.
TEST_P(VideoMemoryTest, TheShadowMapIsMadeFullSizeOnlyWhenShadowsAreFirstDrawn) {
    AddObject("box", BoxMesh({0, 0, 0}, {1, 1, 1}), MakeMaterial(MaterialKind::Opaque));
    Light* sun = AddSun({60, 0, 0}, 1.0f);
    sun->shadows = LightShadows::None;
    Step(3);
    EXPECT_EQ(renderer().shadowMapTexels(), 0);
    sun->shadows = LightShadows::Hard;
    Step();
    EXPECT_EQ(renderer().stats().shadowDrawCalls, 1);
    EXPECT_EQ(renderer().shadowMapTexels(), Renderer::kShadowMapSize);
}

// Many small quads in one mesh, facing the camera, over a square of the given side.
MeshPtr ManyQuads(int quads, float side) {
    std::vector<Vector3> points;
    std::vector<uint32_t> triangles;
    const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(quads))));
    const float step = side / static_cast<float>(across);
    for (int q = 0; q < quads; ++q) {
        const float x = -side / 2 + step * static_cast<float>(q % across);
        const float y = -side / 2 + step * static_cast<float>(q / across);
        const auto n = static_cast<uint32_t>(points.size());
        points.insert(points.end(),
                      {{x, y, 0}, {x, y + step, 0}, {x + step, y + step, 0}, {x + step, y, 0}});
        triangles.insert(triangles.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
    }
    auto mesh = std::make_shared<Mesh>("many quads");
    mesh->SetVertices(std::move(points));
    mesh->SetUV(std::vector<Vector2>(mesh->vertices().size()));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

// The tests draw with Mesa's software renderer, which holds a frame's triangles in the
// process's memory until it rasterises them: it is handed the scene a part at a time, more
// parts than may wait at once, and each part lands on the picture of those before
// (WorldViewTest holds a whole world's view, drawn in parts, to the picture drawn whole
// before).
TEST_P(VideoMemoryTest, ASoftwareRendererIsHandedTheSceneAPartAtATime) {
    const int quads = static_cast<int>(Renderer::kSoftwareFlushTriangles / 2) + 100;
    const int parts = Renderer::kSoftwarePartsAhead + 2;
    auto material = MakeMaterial(MaterialKind::Opaque);
    MeshPtr many = ManyQuads(quads, 0.2f);
    std::vector<Vector3> places;
    for (int i = 0; i < parts; ++i) {
        places.push_back({-1.6f + 0.4f * static_cast<float>(i), 0, 0});
        AddObject("part", many, material, places.back());
    }
    Step();
    EXPECT_EQ(renderer().stats().flushes, parts) << "after each object past the count";
    AddObject("last", ManyQuads(16, 0.2f), material, {0, 0.6f, 0});
    places.push_back({0, 0.6f, 0});
    const Texture frame = Frame();
    EXPECT_EQ(renderer().stats().flushes, parts) << "the rest goes at the frame's end";
    const Color background = PixelAt(frame, 2, 2);
    for (Vector3 p : places) {
        const Vector2 at = Project(p);
        const Color c = PixelAt(frame, at.x, at.y);
        EXPECT_NE(c.r + c.g + c.b, background.r + background.g + background.b) << p.x << " " << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Apis, VideoMemoryTest, ::testing::Values(Api::Core, Api::Gles), ApiName);

}  // namespace
}  // namespace by::test
