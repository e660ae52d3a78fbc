#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/AtlasCell.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/PackedVertices.h"
#include "tests/support/RenderFixture.h"

namespace by::test {
namespace {

// A 2 x 2 atlas of 4 x 4 texel cells: red (column 0, row 0) at the bottom left, green (1, 0)
// at the bottom right, blue (0, 1) at the top left, yellow (1, 1) at the top right.
TexturePtr Atlas() {
    auto t = std::make_shared<Texture>(8, 8, "atlas");
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            Color c = y < 4 ? (x < 4 ? Color::red() : Color::green())
                            : (x < 4 ? Color::blue() : Color(1, 1, 0));
            t->SetPixel(x, y, c);
        }
    }
    return t;
}

class SurfacesTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        camera->transform().SetPosition({0, 0, -2});
    }
    // Pixels just inside the edges and corners of the cube's front face (x, y in -0.5 ... 0.5
    // at z = 0), and its middle.
    std::vector<Vector2> FacePoints() const {
        std::vector<Vector2> out;
        Vector2 lo = Project({-0.5f, -0.5f, 0}), hi = Project({0.5f, 0.5f, 0});
        for (float fx : {0.0f, 0.5f, 1.0f}) {
            for (float fy : {0.0f, 0.5f, 1.0f}) {
                float x = lo.x + (hi.x - lo.x) * fx + (fx == 0 ? 1.5f : fx == 1 ? -1.5f : 0);
                float y = lo.y + (hi.y - lo.y) * fy + (fy == 0 ? 1.5f : fy == 1 ? -1.5f : 0);
                out.push_back({x, y});
            }
        }
        return out;
    }
};

TEST_P(SurfacesTest, CubeShowsItsAtlasCellUpToTheEdgesWithoutBleeding) {
    // The cell (1, 0) with the mesher's inset of 0.0005 into the cell.
    const float e = 0.0005f;
    AddObject("cube", BoxMesh({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 1}, {0.5f + e, e}, {1 - e, 0.5f - e}),
              MakeMaterial(MaterialKind::Opaque, Color::white(), Atlas()));
    Texture f = Frame();
    for (Vector2 p : FacePoints())
        EXPECT_TRUE(ColorNear(PixelAt(f, p.x, p.y), Color::green())) << p.x << "," << p.y;
    // Outside the face there is only the black sky.
    Vector2 left = Project({-0.5f, 0, 0});
    EXPECT_TRUE(ColorNear(PixelAt(f, left.x - 3, left.y), Color::black()));
}

TEST_P(SurfacesTest, TextureRowsStartAtTheBottomAndVGrowsUpward) {
    AddObject("cube", BoxMesh({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 1}),
              MakeMaterial(MaterialKind::Opaque, Color::white(), Atlas()));
    Texture f = Frame();
    struct Corner {
        Vector3 at;
        Color expected;
    };
    for (Corner c :
         {Corner{{-0.3f, -0.3f, 0}, Color::red()}, Corner{{0.3f, -0.3f, 0}, Color::green()},
          Corner{{-0.3f, 0.3f, 0}, Color::blue()}, Corner{{0.3f, 0.3f, 0}, Color(1, 1, 0)}}) {
        Vector2 p = Project(c.at);
        EXPECT_TRUE(ColorNear(PixelAt(f, p.x, p.y), c.expected)) << c.at.x << "," << c.at.y;
    }
}

TEST_P(SurfacesTest, MaterialColourTintsTheTextureAndUnlitIgnoresTheLight) {
    AddObject("tinted", FacingQuad(0.8f),
              MakeMaterial(MaterialKind::Opaque, Color(0.5f, 1, 1),
                           SolidTexture(1, 1, Color(1, 0.5f, 1))),
              {-0.6f, 0, 0});
    AddObject("marker", FacingQuad(0.8f),
              MakeMaterial(MaterialKind::Unlit, Color(0.2f, 0.6f, 0.4f)), {0.6f, 0, 0});
    RenderSettings::ambientLight = Color(0.5f, 0.5f, 0.5f);
    Texture f = Frame();
    Vector2 a = Project({-0.6f, 0, 0}), b = Project({0.6f, 0, 0});
    EXPECT_TRUE(ColorNear(PixelAt(f, a.x, a.y), Color(0.25f, 0.25f, 0.5f)));
    EXPECT_TRUE(ColorNear(PixelAt(f, b.x, b.y), Color(0.2f, 0.6f, 0.4f)));
}

// A cut-out quad whose left half is clear, in front of blue walls on both sides.
struct CutoutCase {
    const char* name;
    bool twoSided;
    bool fromBehind;
    Color screenLeft;
    Color screenRight;
};

class CutoutTest : public RenderTest {
  protected:
    Texture Draw(const CutoutCase& c) {
        auto tex = std::make_shared<Texture>(2, 1);
        tex->SetPixel(0, 0, Color(1, 0, 1, 0));
        tex->SetPixel(1, 0, Color::red());
        auto leaf = MakeMaterial(MaterialKind::Cutout, Color::white(), tex);
        leaf->twoSided = c.twoSided;
        AddObject("leaf", FacingQuad(1.0f), leaf);
        auto wall = MakeMaterial(MaterialKind::Opaque, Color::blue());
        AddObject("far wall", FacingQuad(20.0f), wall, {0, 0, 3});
        AddObject("near wall", FacingQuad(20.0f), wall, {0, 0, -3})
            ->transform()
            .SetEulerAngles({0, 180, 0});
        camera->transform().SetPosition({0, 0, c.fromBehind ? 2.0f : -2.0f});
        camera->transform().SetEulerAngles({0, c.fromBehind ? 180.0f : 0.0f, 0});
        return Frame();
    }
};

TEST_P(CutoutTest, ClearTexelsShowWhatIsBehindAndTwoSidedQuadsShowFromBehind) {
    const CutoutCase cases[] = {
        {"front", false, false, Color::blue(), Color::red()},
        {"two-sided from behind", true, true, Color::red(), Color::blue()},
        {"one-sided from behind", false, true, Color::blue(), Color::blue()},
    };
    for (const CutoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Texture f = Draw(c);
        float y = kHeight / 2.0f;
        // The quad spans about +-20 pixels around the middle at this distance.
        EXPECT_TRUE(ColorNear(PixelAt(f, kWidth / 2.0f - 10, y), c.screenLeft));
        EXPECT_TRUE(ColorNear(PixelAt(f, kWidth / 2.0f + 10, y), c.screenRight));
        for (GameObject* go : engine->activeScene().objects())
            if (go->name() != "camera") DestroyImmediate(go);
    }
}

TEST_P(SurfacesTest, TransparentSurfacesBlendOverSolidOnesAndHideBehindThem) {
    AddObject("white wall", FacingQuad(20.0f), MakeMaterial(MaterialKind::Opaque, Color::white()),
              {0, 0, 3});
    AddObject("water in front", FacingQuad(1.0f),
              MakeMaterial(MaterialKind::Transparent, Color(0, 0, 1, 0.5f)), {-0.6f, 0, 0});
    AddObject("water behind", FacingQuad(1.0f),
              MakeMaterial(MaterialKind::Transparent, Color(0, 1, 0, 0.5f)), {0.6f, 0, 5});
    Texture f = Frame();
    Vector2 front = Project({-0.6f, 0, 0}), behind = Project({0.6f, 0, 5});
    EXPECT_TRUE(ColorNear(PixelAt(f, front.x, front.y), Color(0.5f, 0.5f, 1.0f)));
    EXPECT_TRUE(ColorNear(PixelAt(f, behind.x, behind.y), Color::white()));
}

TEST_P(SurfacesTest, OverlappingTransparentSurfacesAreDrawnFromBackToFront) {
    // Made nearest first, so that drawing in scene order would give another colour.
    AddObject("near", FacingQuad(1.0f),
              MakeMaterial(MaterialKind::Transparent, Color(1, 0, 0, 0.5f)), {0, 0, 0});
    AddObject("far", FacingQuad(4.0f),
              MakeMaterial(MaterialKind::Transparent, Color(0, 1, 0, 0.5f)), {0, 0, 2});
    Texture f = Frame();
    Vector2 mid = Project({0, 0, 0});
    // Far green over black: (0, 0.5, 0); near red over that: (0.5, 0.25, 0).
    EXPECT_TRUE(ColorNear(PixelAt(f, mid.x, mid.y), Color(0.5f, 0.25f, 0.0f)));
    Vector2 farOnly = Project({1.5f, 0, 2});
    EXPECT_TRUE(ColorNear(PixelAt(f, farOnly.x, farOnly.y), Color(0.0f, 0.5f, 0.0f)));
}

TEST_P(SurfacesTest, BlendedSurfacesWriteNoDepthAndHideNothing) {
    // The wide quad's centre lies far off to the right, so it goes first, yet in the middle of
    // the screen it is nearer than the small one.
    AddObject("wide", QuadMesh({-1, -1, 0}, {60, -1, 0}, {60, 1, 0}, {-1, 1, 0}),
              MakeMaterial(MaterialKind::Transparent, Color(1, 0, 0, 0.5f)));
    AddObject("small", FacingQuad(1.0f),
              MakeMaterial(MaterialKind::Transparent, Color(0, 1, 0, 0.5f)), {0, 0, 2});
    Texture f = Frame();
    Vector2 mid = Project({0, 0, 0});
    EXPECT_TRUE(ColorNear(PixelAt(f, mid.x, mid.y), Color(0.25f, 0.5f, 0.0f)));
}

TEST_P(SurfacesTest, VertexColoursMultiplyTheMaterialColour) {
    MeshPtr quad = FacingQuad(1.0f);
    quad->SetColors({Color(1, 0, 0), Color(1, 0, 0), Color(1, 0, 0), Color(1, 0, 0)});
    AddObject("model", quad, MakeMaterial(MaterialKind::VertexColor, Color(0.5f, 1, 1)));
    Texture f = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(f, kWidth / 2.0f, kHeight / 2.0f), Color(0.5f, 0, 0)));
}

// Meshes without colours are sent without them and read white; a mesh that loses its colours
// in a later version is sent again in that layout.
TEST_P(SurfacesTest, AMeshThatLosesItsColoursShowsTheMaterialColour) {
    MeshPtr quad = FacingQuad(1.0f);
    quad->SetColors({Color(1, 0, 0), Color(1, 0, 0), Color(1, 0, 0), Color(1, 0, 0)});
    AddObject("model", quad, MakeMaterial(MaterialKind::VertexColor, Color(0.5f, 1, 1)));
    Texture f = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(f, kWidth / 2.0f, kHeight / 2.0f), Color(0.5f, 0, 0)));
    quad->SetColors({});
    f = Frame();
    EXPECT_TRUE(ColorNear(PixelAt(f, kWidth / 2.0f, kHeight / 2.0f), Color(0.5f, 1, 1)));
}

// Indices go to video memory in 16 bits while they fit and in 32 bits beyond.
TEST_P(SurfacesTest, MeshesOfManyVerticesDrawWithWideIndices) {
    for (int unused : {0, 70000}) {
        SCOPED_TRACE(unused);
        MeshPtr quad = FacingQuad(1.0f);
        std::vector<Vector3> v(static_cast<size_t>(unused), Vector3{0, 0, 50});
        v.insert(v.end(), quad->vertices().begin(), quad->vertices().end());
        std::vector<uint32_t> t = quad->triangles();
        for (uint32_t& i : t) i += static_cast<uint32_t>(unused);
        auto big = std::make_shared<Mesh>();
        big->SetVertices(v);
        big->SetUV(std::vector<Vector2>(v.size(), Vector2{0.5f, 0.5f}));
        big->SetTriangles(t);
        GameObject* go = AddObject("model", big, MakeMaterial(MaterialKind::Unlit, Color(0, 1, 0)));
        Texture f = Frame();
        EXPECT_TRUE(ColorNear(PixelAt(f, kWidth / 2.0f, kHeight / 2.0f), Color(0, 1, 0)));
        DestroyImmediate(go);
    }
}

// An atlas of 16 x 16 cells of 2 x 2 texels, each cell a colour of its own, so that a texture
// coordinate that lands in another cell shows.
TexturePtr ManyCellAtlas() {
    auto t = std::make_shared<Texture>(32, 32, "cells");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int cx = x / 2, cy = y / 2;
            // One texel of each cell darker, so that a cell turned or mirrored shows too.
            const float edge = x % 2 == 1 && y % 2 == 0 ? 0.6f : 1.0f;
            t->SetPixel(
                x, y,
                Color(edge * static_cast<float>(cx) / 15.0f, edge * static_cast<float>(cy) / 15.0f,
                      edge * static_cast<float>((cx + cy) % 3) / 2.0f));
        }
    return t;
}

// A mesh of the block grid goes to video memory packed, its texture coordinates as atlas
// cells when they are the mesher's cell corners, its faces from its triangles when it leaves
// its normals out. Lit by a low sun and seen from above, the box, its top lowered as water
// is, looks in every form exactly as its float twin with worked-out normals does.
TEST_P(SurfacesTest, PackedBlockMeshesLookAsTheirFloatTwins) {
    AddSun({35.0f, 30.0f, 0.0f}, 1.0f);
    camera->transform().SetPosition({-1.5f, 2.5f, -3.0f});
    camera->transform().SetEulerAngles({30.0f, 20.0f, 0.0f});
    const TexturePtr atlas = ManyCellAtlas();
    auto shot = [&](bool cells, bool normals, bool colors, gl::VertexForm form) {
        MeshPtr box = BoxMesh({-0.5f, -1.0f, -0.5f}, {0.5f, 0.0f, 0.5f});
        std::vector<Vector3> v = box->vertices();
        for (Vector3& p : v)
            if (p.y == 0.0f) p.y = -1.0f + 0.9f;  // the top lowered as water is
        box->SetVertices(v);
        if (cells) {
            // Each face a cell of its own, as the mesher writes it.
            const float a = 1.0f / 16.0f;
            std::vector<Vector2> uv;
            for (int f = 0; f < 6; ++f) {
                const int column = 3 + 2 * f, row = 14 - f;
                const float u0 = AtlasLow(a, column), u1 = AtlasHigh(a, column);
                const float v0 = AtlasLow(a, row), v1 = AtlasHigh(a, row);
                uv.insert(uv.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
            }
            box->SetUV(uv);
        }
        if (normals)
            box->RecalculateNormals();
        else
            box->SetNormals({});
        if (colors) box->SetColors(std::vector<Color>(v.size(), Color::white()));
        EXPECT_EQ(gl::PackVertices(*box, nullptr), form);
        GameObject* go =
            AddObject("box", box, MakeMaterial(MaterialKind::Opaque, Color::white(), atlas));
        Texture f = Frame();
        DestroyImmediate(go);
        return f;
    };
    struct Case {
        const char* name;
        bool cells, normals, colors;
        gl::VertexForm form;
    };
    const Case cases[] = {
        {"packed", false, true, false, gl::VertexForm::Packed},
        {"packed without normals", false, false, false, gl::VertexForm::Packed},
        {"atlas cells", true, true, false, gl::VertexForm::Atlas},
        {"atlas cells without normals", true, false, false, gl::VertexForm::Atlas},
        {"floats without normals", true, false, true, gl::VertexForm::Floats},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture twin = shot(c.cells, true, true, gl::VertexForm::Floats);
        const Texture packed = shot(c.cells, c.normals, c.colors, c.form);
        int lit = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_EQ(packed.GetPixel(x, y), twin.GetPixel(x, y)) << x << " " << y;
                lit += packed.GetPixel(x, y).r + packed.GetPixel(x, y).g > 0.1f;
            }
        EXPECT_GT(lit, kWidth * kHeight / 40);  // the box fills a good part of the frame
    }
}

// Packed meshes of the mesher's quads draw with one index buffer that grows with the largest
// of them: a short strip drawn before a long one still draws after the buffer grew, every
// quad of the long one draws, and a strip whose triangles change to another order draws
// with its own indices again.
TEST_P(SurfacesTest, QuadMeshesShareTheirIndicesAsTheyGrow) {
    camera->transform().SetPosition({0, 0, -4});
    auto strip = [](float x0, int quads, bool ordered) {
        std::vector<Vector3> v;
        std::vector<uint32_t> t;
        for (int q = 0; q < quads; ++q) {
            const float x = x0 + 0.5f * static_cast<float>(q);
            v.insert(v.end(), {{x, 0, 0}, {x + 0.5f, 0, 0}, {x + 0.5f, 0.5f, 0}, {x, 0.5f, 0}});
            const auto n = static_cast<uint32_t>(q * 4);
            if (ordered)
                t.insert(t.end(), {n, n + 2, n + 1, n, n + 3, n + 2});
            else
                t.insert(t.end(), {n, n + 3, n + 2, n, n + 2, n + 1});
        }
        auto m = std::make_shared<Mesh>("strip");
        m->SetVertices(v);
        m->SetUV(std::vector<Vector2>(v.size(), Vector2{0.5f, 0.5f}));
        m->SetTriangles(t);
        return m;
    };
    auto shows = [&](const Texture& f, float x0, int quads, Color c) {
        for (int q = 0; q < quads; ++q) {
            const Vector2 p = Project({x0 + 0.5f * static_cast<float>(q) + 0.25f, 0.25f, 0});
            EXPECT_TRUE(ColorNear(PixelAt(f, p.x, p.y), c)) << "quad " << q << " at " << x0;
        }
    };
    MeshPtr shortStrip = strip(-1.5f, 1, true), longStrip = strip(-0.5f, 4, true);
    ASSERT_EQ(gl::GpuMeshCache::SharedQuads(*shortStrip), 1);
    ASSERT_EQ(gl::GpuMeshCache::SharedQuads(*longStrip), 4);
    AddObject("short", shortStrip, MakeMaterial(MaterialKind::Unlit, Color::green()));
    shows(Frame(), -1.5f, 1, Color::green());
    AddObject("long", longStrip, MakeMaterial(MaterialKind::Unlit, Color::red()));
    Texture f = Frame();
    shows(f, -1.5f, 1, Color::green());
    shows(f, -0.5f, 4, Color::red());
    shortStrip->SetTriangles(strip(-1.5f, 1, false)->triangles());
    ASSERT_EQ(gl::GpuMeshCache::SharedQuads(*shortStrip), 0);
    f = Frame();
    shows(f, -1.5f, 1, Color::green());
    shows(f, -0.5f, 4, Color::red());
}

INSTANTIATE_TEST_SUITE_P(Apis, SurfacesTest, ::testing::Values(Api::Core, Api::Gles), ApiName);
INSTANTIATE_TEST_SUITE_P(Apis, CutoutTest, ::testing::Values(Api::Core, Api::Gles), ApiName);

}  // namespace
}  // namespace by::test
