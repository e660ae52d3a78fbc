#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "tests/support/TestEngine.h"

namespace by {

class Camera;
class GameObject;
class Light;
class RenderSystem;
class Window;
class WindowSystem;

namespace test {

enum class Api { Core, Gles };
std::string ApiName(const ::testing::TestParamInfo<Api>& info);
inline void PrintTo(Api api, std::ostream* os) {
    *os << (api == Api::Core ? "OpenGL 3.3 core" : "OpenGL ES 3.0");
}

// An engine with the window back end and the renderer on a hidden window of 160 x 120
// pixels, for either OpenGL 3.3 core or OpenGL ES 3.0. Each API's window is opened once for
// the whole test program. The scene starts with a camera and fixed, plain lighting: white
// ambient light, no sun, no fog, so that surfaces show their exact colours.
class RenderTest : public EngineTest, public ::testing::WithParamInterface<Api> {
  public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

  protected:
    void SetUp() override;
    void TearDown() override;

    // Draws one frame and reads it back.
    Texture Frame();
    Color PixelAt(const Texture& frame, float x, float y) const;
    // Where a world point lands in the frame, in pixels.
    Vector2 Project(Vector3 world) const;

    Camera* AddCamera(Vector3 position, Vector3 euler);
    Light* AddSun(Vector3 euler, float intensity);
    GameObject* AddObject(const std::string& name, MeshPtr mesh, MaterialPtr material,
                          Vector3 position = {});

    RenderSystem* render = nullptr;
    WindowSystem* windowSystem = nullptr;
    std::shared_ptr<Window> window;
    Camera* camera = nullptr;
};

// Meshes built the way the chunk mesher builds them: corners v0..v3 with the triangles
// (0, 2, 1), (0, 3, 2) and the atlas corners lower-left, lower-right, upper-right,
// upper-left.
MeshPtr QuadMesh(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3, Vector2 uvMin = {0, 0},
                 Vector2 uvMax = {1, 1});
// A quad facing -z (toward a camera looking down +z) centred on the origin.
MeshPtr FacingQuad(float size, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
// A box from min to max, each face showing the same texture rectangle.
MeshPtr BoxMesh(Vector3 min, Vector3 max, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});

MaterialPtr MakeMaterial(MaterialKind kind, Color color = Color::white(),
                         TexturePtr texture = nullptr);
TexturePtr SolidTexture(int w, int h, Color c);

// Colours compared channel by channel to within tolerance.
::testing::AssertionResult ColorNear(Color actual, Color expected, float tolerance = 0.02f);

}  // namespace test
}  // namespace by
