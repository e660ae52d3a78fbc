#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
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

INSTANTIATE_TEST_SUITE_P(Apis, VideoMemoryTest, ::testing::Values(Api::Core, Api::Gles), ApiName);

}  // namespace
}  // namespace by::test
