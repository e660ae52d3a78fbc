/*
 * Runs render tests on hidden windows and supplies the meshes, materials and colour checks they
 * use. SetUp fetches the window for the test's API, builds the renderer on it and adds a camera at
 * z = -5. A test then adds objects, calls Frame to draw and read back, and uses Project and
 * PixelAt to look up the pixel of a world point. The engine owns the subsystems, while the fixture
 * holds raw pointers to them.
 */
#include "tests/support/RenderFixture.h"

#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/host/DisplayKeys.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace by::test {

// GoogleTest allows only letters, digits and underscores in these names, so the longer text of
// PrintTo would not do.
std::string ApiName(const ::testing::TestParamInfo<Api>& info) {
    return info.param == Api::Core ? "Core" : "Gles";
}

namespace {

std::shared_ptr<Window> SharedWindow(Api api) {
    static std::map<Api, std::shared_ptr<Window>> windows;
    // A new key starts as a null pointer, and the reference writes straight into the map. A failed
    // opening therefore leaves null behind, and the next test with that API tries again.
    auto& w = windows[api];
    if (!w) {
        WindowOptions o;
        o.title = "render test";
        o.width = RenderTest::kWidth;
        o.height = RenderTest::kHeight;
        o.hidden = true;
        o.gles = api == Api::Gles;
        o.vsync = false;
        std::string error;
        w = Window::Open(o, error);
        // This failure is not fatal and null is returned; the assertion in SetUp is what stops the
        // test.
        if (!w) ADD_FAILURE() << error;
    }
    return w;
}

}  // namespace

void RenderTest::SetUp() {
    EngineTest::SetUp();
    window = SharedWindow(GetParam());
    ASSERT_NE(window, nullptr);
    auto ws = std::make_unique<WindowSystem>(window);
    windowSystem = ws.get();
    engine->AddSubsystem(std::move(ws));
    std::string error;
    auto rs = RenderSystem::Create(window, error);
    ASSERT_NE(rs, nullptr) << error;
    // Taken before the move below, because rs is empty once the engine owns the renderer.
    render = rs.get();
    engine->AddSubsystem(std::make_unique<DisplayKeys>(render));
    engine->AddSubsystem(std::move(rs));
    // These settings are static, so they are set for each test, whatever the one before left in
    // them.
    RenderSettings::ambientLight = Color::white();
    RenderSettings::fog = false;
    camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera->backgroundColor = Color::black();
}

void RenderTest::TearDown() {
    // Cleared before the base class takes the engine down, since the engine owns what they point
    // to.
    render = nullptr;
    windowSystem = nullptr;
    EngineTest::TearDown();
}

Texture RenderTest::Frame() {
    Step();
    return render->renderer().ReadFrame();
}

Color RenderTest::PixelAt(const Texture& frame, float x, float y) const {
    // floor differs from a plain cast below zero: -0.5 becomes pixel -1, where a cast would give
    // 0.
    return frame.GetPixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

Vector2 RenderTest::Project(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Camera* RenderTest::AddCamera(Vector3 position, Vector3 euler) {
    GameObject* go = GameObject::Create("camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    auto* c = go->AddComponent<Camera>();
    c->fieldOfView = 60.0f;
    return c;
}

Light* RenderTest::AddSun(Vector3 euler, float intensity) {
    GameObject* go = GameObject::Create("sun");
    go->transform().SetEulerAngles(euler);
    auto* l = go->AddComponent<Light>();
    l->intensity = intensity;
    return l;
}

GameObject* RenderTest::AddObject(const std::string& name, MeshPtr mesh, MaterialPtr material,
                                  Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    go->AddComponent<MeshRenderer>()->material = std::move(material);
    return go;
}

MeshPtr QuadMesh(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3, Vector2 lo, Vector2 hi) {
    auto m = std::make_shared<Mesh>("quad");
    m->SetVertices({v0, v1, v2, v3});
    m->SetUV({{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}});
    m->SetTriangles({0, 2, 1, 0, 3, 2});
    // Normals and bounds are worked out from the data set above, so these calls come last.
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

MeshPtr FacingQuad(float size, Vector2 lo, Vector2 hi) {
    float h = size * 0.5f;
    // The corner order decides the facing. For size 2 the corners lie at -1 and 1, and (v2 - v0) x
    // (v1 - v0) is (0, 0, -4), toward -z.
    return QuadMesh({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, lo, hi);
}

// Each face gets four vertices of its own, 24 in all, although the box has eight corners. Sharing
// them would force neighbouring faces to share normals and texture coordinates.
MeshPtr BoxMesh(Vector3 a, Vector3 b, Vector2 lo, Vector2 hi) {
    // The six faces in the chunk mesher's corner order, scaled to the box.
    const Vector3 corners[6][4] = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},  // -z
        {{1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}},  // +z
        {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}},  // top
        {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}},  // bottom
        {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}},  // +x
        {{0, 0, 1}, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}},  // -x
    };
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<uint32_t> t;
    for (const auto& face : corners) {
        // Index of this face's first vertex: the third face starts at 8, so its triangles are (8,
        // 10, 9) and (8, 11, 10).
        auto n = static_cast<uint32_t>(v.size());
        // A corner component of 0 picks a and 1 picks b: from a.x = 2 to b.x = 5, x comes out as 2
        // or 5.
        for (const Vector3& c : face)
            v.push_back(
                {a.x + c.x * (b.x - a.x), a.y + c.y * (b.y - a.y), a.z + c.z * (b.z - a.z)});
        uv.insert(uv.end(), {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}});
        t.insert(t.end(), {n, n + 2, n + 1, n, n + 3, n + 2});
    }
    auto m = std::make_shared<Mesh>("box");
    m->SetVertices(v);
    m->SetUV(uv);
    m->SetTriangles(t);
    m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

MaterialPtr MakeMaterial(MaterialKind kind, Color color, TexturePtr texture) {
    auto m = std::make_shared<Material>();
    m->kind = kind;
    m->color = color;
    m->mainTexture = std::move(texture);
    return m;
}

TexturePtr SolidTexture(int w, int h, Color c) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    return t;
}

::testing::AssertionResult ColorNear(Color a, Color e, float tol) {
    // Alpha is not compared. With the default tolerance, 0.99 passes against 1 and 0.95 fails; a
    // NaN channel fails too, because its comparison is false.
    if (std::fabs(a.r - e.r) <= tol && std::fabs(a.g - e.g) <= tol && std::fabs(a.b - e.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << a.r << ", " << a.g << ", " << a.b << ") is not near (" << e.r << ", "
           << e.g << ", " << e.b << ")";
}

}  // namespace by::test
