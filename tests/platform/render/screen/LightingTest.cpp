#include <gtest/gtest.h>

#include <cmath>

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

class LightingTest : public RenderTest {};

TEST_P(LightingTest, FacesAreLitByHowSquarelyTheyFaceTheSun) {
    RenderSettings::ambientLight = Color(0.3f, 0.3f, 0.3f);
    Light* sun = AddSun({50, 30, 0}, 0.5f);
    camera->transform().SetPosition({0, 3, -3});
    camera->transform().SetEulerAngles({45, 0, 0});
    AddObject("cube", BoxMesh({-1, -1, -1}, {1, 1, 1}), MakeMaterial(MaterialKind::Opaque));
    Texture f = Frame();
    Vector3 toSun = -sun->transform().forward();
    struct FaceCase {
        Vector3 point;
        Vector3 normal;
    };
    for (FaceCase c : {FaceCase{{0, 1, 0}, {0, 1, 0}}, FaceCase{{0, 0, -1}, {0, 0, -1}}}) {
        float lit = 0.3f + 0.5f * std::max(0.0f, Vector3::Dot(c.normal, toSun));
        Vector2 p = Project(c.point);
        EXPECT_TRUE(ColorNear(PixelAt(f, p.x, p.y), Color(lit, lit, lit)))
            << "face " << c.normal.x << "," << c.normal.y << "," << c.normal.z;
    }
}

// A white ground with a slab hovering above its middle under a sun shining straight down.
class ShadowTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
        sun = AddSun({90, 0, 0}, 0.6f);
        sun->shadowStrength = 1.0f;
        camera->transform().SetPosition({0, 8, -10});
        camera->transform().SetEulerAngles({38.66f, 0, 0});
        AddObject("ground", BoxMesh({-10, -1, -10}, {10, 0, 10}),
                  MakeMaterial(MaterialKind::Opaque));
        AddObject("slab", BoxMesh({-1, 2, -1}, {1, 2.5f, 1}), MakeMaterial(MaterialKind::Opaque));
    }
    float Brightness(const Texture& f, Vector3 at) {
        Vector2 p = Project(at);
        return PixelAt(f, p.x, p.y).r;
    }
    // How many pixels around the slab and its shadow are neither lit nor shadowed. Only a
    // filtered shadow edge makes such in-between values: every surface here is either fully
    // lit (0.8) or only ambient (0.2).
    int InBetweenPixels(const Texture& f) {
        Vector2 a = Project({-2.5f, 0, -2.5f}), b = Project({2.5f, 0, 2.5f});
        int count = 0;
        for (int y = static_cast<int>(a.y); y <= static_cast<int>(b.y); ++y) {
            for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x) {
                float v = f.GetPixel(x, y).r;
                if (v > 0.25f && v < 0.75f) ++count;
            }
        }
        return count;
    }
    Light* sun = nullptr;
};

TEST_P(ShadowTest, ShadowModesChangeTheGroundUnderTheSlabAtRunTime) {
    const Vector3 under{0, 0, 0}, open{5, 0, 3};
    struct ModeCase {
        LightShadows mode;
        float under;
    };
    for (ModeCase c : {ModeCase{LightShadows::None, 0.8f}, ModeCase{LightShadows::Hard, 0.2f},
                       ModeCase{LightShadows::Soft, 0.2f}, ModeCase{LightShadows::None, 0.8f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        sun->shadows = c.mode;
        Texture f = Frame();
        EXPECT_NEAR(Brightness(f, under), c.under, 0.02f);
        EXPECT_NEAR(Brightness(f, open), 0.8f, 0.02f);
        EXPECT_NEAR(Brightness(f, {0, 2.5f, 0}), 0.8f, 0.02f) << "the slab's sunny top";
    }
}

TEST_P(ShadowTest, StrengthLightensTheShadowAndReceiversCanOptOut) {
    sun->shadows = LightShadows::Hard;
    sun->shadowStrength = 0.5f;
    Texture f = Frame();
    EXPECT_NEAR(Brightness(f, {0, 0, 0}), 0.2f + 0.6f * 0.5f, 0.02f);
    GameObject::Find("ground")->GetComponent<MeshRenderer>()->receiveShadows = false;
    EXPECT_NEAR(Brightness(Frame(), {0, 0, 0}), 0.8f, 0.02f);
    GameObject::Find("ground")->GetComponent<MeshRenderer>()->receiveShadows = true;
    GameObject::Find("slab")->GetComponent<MeshRenderer>()->castShadows = false;
    EXPECT_NEAR(Brightness(Frame(), {0, 0, 0}), 0.8f, 0.02f);
}

TEST_P(ShadowTest, SoftShadowsHaveFilteredEdgesHardOnesDoNot) {
    // Turned, so that the shadow's edges cross the rows of pixels at every offset.
    GameObject::Find("slab")->transform().SetEulerAngles({0, 30, 0});
    sun->shadows = LightShadows::Hard;
    EXPECT_EQ(InBetweenPixels(Frame()), 0);
    sun->shadows = LightShadows::Soft;
    EXPECT_GT(InBetweenPixels(Frame()), 5);
}

// Looking straight down from close above at the edge of the slab's shadow (at x = 1, one
// shadow-map texel about eight pixels wide): hard shadows jump from dark to lit, soft ones
// fade over a couple of texels, centred on the true edge, never lighter inside than out.
TEST_P(ShadowTest, SoftShadowsFadeOverAFewTexelsAtTheTrueEdge) {
    camera->transform().SetPosition({1, 0.5f, 0});
    camera->transform().SetEulerAngles({90, 0, 0});
    const float texel = 2.0f * RenderSettings::shadowDistance / 2048.0f;
    struct EdgeCase {
        LightShadows mode;
        float minWidth, maxWidth;  // of the fade from a tenth to nine tenths lit, in texels
    };
    for (EdgeCase c :
         {EdgeCase{LightShadows::Hard, 0.0f, 0.3f}, EdgeCase{LightShadows::Soft, 1.2f, 4.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        sun->shadows = c.mode;
        Texture f = Frame();
        float lastDark = 0.0f, firstLit = 0.0f, previous = 0.0f;
        bool litSeen = false;
        for (float x = 1.0f - 6.0f * texel; x <= 1.0f + 6.0f * texel; x += texel / 16.0f) {
            float v = Brightness(f, {x, 0, 0});
            EXPECT_GE(v, previous - 0.02f) << "lighter inside the shadow at x " << x;
            previous = v;
            if (v <= 0.2f + 0.6f * 0.1f) lastDark = x;
            if (v >= 0.2f + 0.6f * 0.9f && !litSeen) {
                firstLit = x;
                litSeen = true;
            }
        }
        ASSERT_TRUE(litSeen);
        float width = (firstLit - lastDark) / texel;
        EXPECT_GE(width, c.minWidth);
        EXPECT_LE(width, c.maxWidth);
        EXPECT_NEAR((firstLit + lastDark) * 0.5f, 1.0f, 1.5f * texel) << "the edge moved";
        EXPECT_NEAR(Brightness(f, {1.0f - 8.0f * texel, 0, 0}), 0.2f, 0.02f) << "inside";
        EXPECT_NEAR(Brightness(f, {1.0f + 8.0f * texel, 0, 0}), 0.8f, 0.02f) << "outside";
    }
}

// The shadow map is kept from frame to frame; what it shows must still follow the world.
TEST_P(ShadowTest, AKeptShadowMapFollowsEditsAndEqualsOneDrawnAfresh) {
    sun->shadows = LightShadows::Hard;
    const Vector3 under{0, 0, 0}, beside{4, 0, 0};
    Texture drawn = Frame();
    EXPECT_GT(render->renderer().stats().shadowDrawCalls, 0);
    Texture kept = Frame();
    EXPECT_EQ(render->renderer().stats().shadowDrawCalls, 0) << "nothing changed: map kept";
    EXPECT_EQ(kept.pixels(), drawn.pixels());
    EXPECT_NEAR(Brightness(kept, under), 0.2f, 0.02f);

    // A block placed beside the slab throws a shadow of its own at once.
    GameObject* block = AddObject("block", BoxMesh({3.5f, 1, -0.5f}, {4.5f, 2, 0.5f}),
                                  MakeMaterial(MaterialKind::Opaque));
    EXPECT_NEAR(Brightness(Frame(), beside), 0.2f, 0.02f);
    // Moved, its shadow moves with it.
    block->transform().SetPosition({0, 0, 3});
    Texture moved = Frame();
    EXPECT_NEAR(Brightness(moved, beside), 0.8f, 0.02f);
    EXPECT_NEAR(Brightness(moved, {4, 0, 3}), 0.2f, 0.02f);
    // The slab's mesh edited in place (a chunk rebuilt): the shadow is the new shape's.
    MeshPtr slab = GameObject::Find("slab")->GetComponent<MeshFilter>()->mesh;
    MeshPtr narrow = BoxMesh({-1, 2, -1}, {-0.5f, 2.5f, 1});
    slab->SetVertices(narrow->vertices());
    slab->RecalculateBounds();
    EXPECT_NEAR(Brightness(Frame(), under), 0.8f, 0.02f);
    // Removed, nothing is left of its shadow.
    DestroyImmediate(block);
    EXPECT_NEAR(Brightness(Frame(), {4, 0, 3}), 0.8f, 0.02f);

    // The same picture as a renderer that has never drawn this scene before.
    Texture cached = Frame();
    RenderSettings::shadowDistance = 41.0f;  // a new box: the map is drawn afresh
    Frame();
    RenderSettings::shadowDistance = 40.0f;
    Texture fresh = Frame();
    EXPECT_GT(render->renderer().stats().shadowDrawCalls, 0);
    EXPECT_EQ(cached.pixels(), fresh.pixels());
}

TEST_P(ShadowTest, SoftShadowsKeepTheirMapToo) {
    sun->shadows = LightShadows::Soft;
    Texture drawn = Frame();
    Texture kept = Frame();
    EXPECT_EQ(render->renderer().stats().shadowDrawCalls, 0);
    EXPECT_EQ(kept.pixels(), drawn.pixels());
    // Hard and soft shadows read maps of their own: the first switch draws the hard one,
    // and from then on each mode finds its map as it left it.
    sun->shadows = LightShadows::Hard;
    Texture hard = Frame();
    EXPECT_GT(render->renderer().stats().shadowDrawCalls, 0);
    EXPECT_NEAR(Brightness(hard, {0, 0, 0}), 0.2f, 0.02f);
    for (LightShadows mode : {LightShadows::Soft, LightShadows::Hard, LightShadows::Soft}) {
        sun->shadows = mode;
        Texture again = Frame();
        EXPECT_EQ(render->renderer().stats().shadowDrawCalls, 0);
        EXPECT_EQ(again.pixels(), (mode == LightShadows::Soft ? drawn : hard).pixels());
    }
    // A block placed while soft shadows show is in the hard map too when it comes back.
    AddObject("block", BoxMesh({3.5f, 1, -0.5f}, {4.5f, 2, 0.5f}),
              MakeMaterial(MaterialKind::Opaque));
    EXPECT_NEAR(Brightness(Frame(), {4, 0, 0}), 0.2f, 0.02f);
    sun->shadows = LightShadows::Hard;
    EXPECT_NEAR(Brightness(Frame(), {4, 0, 0}), 0.2f, 0.02f);
    EXPECT_GT(render->renderer().stats().shadowDrawCalls, 0);
    // Turning the sun draws it again, the shadow falling elsewhere.
    sun->transform().SetEulerAngles({60, 0, 0});
    Frame();
    EXPECT_GT(render->renderer().stats().shadowDrawCalls, 0);
}

TEST_P(LightingTest, FogFadesDistantSurfacesIntoTheFogColourAndTheSkyMeetsIt) {
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.2f, 0.4f, 0.6f);
    RenderSettings::fogStartDistance = 10.0f;
    RenderSettings::fogEndDistance = 20.0f;
    camera->backgroundColor = Color(0.0f, 0.0f, 1.0f);
    auto white = MakeMaterial(MaterialKind::Opaque);
    AddObject("near", FacingQuad(1.0f), white, {-1.5f, 0, 0});
    AddObject("middle", FacingQuad(4.0f), white, {0, 0, 10});
    AddObject("far", FacingQuad(8.0f), white, {10, 0, 30});
    Texture f = Frame();
    Vector3 eye = camera->transform().position();
    for (Vector3 at : {Vector3(-1.5f, 0, 0), Vector3(0, 0, 10), Vector3(10, 0, 30)}) {
        float keep = std::clamp((20.0f - Vector3::Distance(eye, at)) / 10.0f, 0.0f, 1.0f);
        Color expected = Color::Lerp(RenderSettings::fogColor, Color::white(), keep);
        Vector2 p = Project(at);
        EXPECT_TRUE(ColorNear(PixelAt(f, p.x, p.y), expected, 0.03f)) << at.z;
    }
    // Level with the eye the sky is fog; 30 degrees up it is the sky colour.
    EXPECT_TRUE(ColorNear(PixelAt(f, 2, kHeight / 2.0f), RenderSettings::fogColor));
    EXPECT_TRUE(ColorNear(PixelAt(f, 2, kHeight - 1), camera->backgroundColor));
    RenderSettings::fog = false;
    Texture clear = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(clear, 2, kHeight / 2.0f), camera->backgroundColor));
    Vector2 far = Project({10, 0, 30});
    EXPECT_TRUE(ColorNear(PixelAt(clear, far.x, far.y), Color::white()));
}

INSTANTIATE_TEST_SUITE_P(Apis, LightingTest, ::testing::Values(Api::Core, Api::Gles), ApiName);
INSTANTIATE_TEST_SUITE_P(Apis, ShadowTest, ::testing::Values(Api::Core, Api::Gles), ApiName);

}  // namespace
}  // namespace by::test
