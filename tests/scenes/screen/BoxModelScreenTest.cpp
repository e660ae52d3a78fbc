#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "scenes/BoxModel.h"
#include "tests/support/RenderFixture.h"

namespace by::test {
namespace {

// Shipped models drawn by the renderer under plain white light, so faces show their exact
// colours: flat boxes in their vertex colours, textured ones with their atlas cell upright.
class BoxModelScreenTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        atlasTexture = Texture::LoadAsset("textures/atlas.png");
        ASSERT_NE(atlasTexture, nullptr);
        atlasTexture->filter = FilterMode::Nearest;
        colours = MakeMaterial(MaterialKind::VertexColor);
        atlas = MakeMaterial(MaterialKind::Opaque, Color::white(), atlasTexture);
    }
    BoxModel Place(const std::string& name, Vector3 at) {
        std::string error;
        std::optional<BoxModel> m = BoxModel::LoadAsset(name, error);
        EXPECT_TRUE(m.has_value()) << error;
        if (!m) return {};
        GameObject* holder = GameObject::Create(name);
        holder->transform().SetPosition(at);
        m->BuildUnder(holder->transform(), colours, atlas);
        return *m;
    }
    // The camera in front of a point, looking back along -z at the model's front.
    void LookAtFront(Vector3 point, float distance) {
        camera->transform().SetPosition(point + Vector3{0, 0, distance});
        camera->transform().SetEulerAngles({0, 180, 0});
    }

    TexturePtr atlasTexture;
    MaterialPtr colours, atlas;
};

TEST_P(BoxModelScreenTest, TheCrateShowsItsAtlasCellTheRightWayRoundOnItsFront) {
    BoxModel crate = Place("crate", {0, 0, 0});
    const BoxModel::Box& box = crate.parts()[0].boxes[0];
    Vector3 size = box.max - box.min;
    LookAtFront({0, size.y / 2, box.max.z}, 1.2f);
    Texture f = Frame();
    // Seen from the front, the cell's columns run to the viewer's right (toward -x) and its
    // rows upward: every texel's middle shows that texel.
    int matched = 0, total = 0;
    for (int ty = 0; ty < 16; ++ty)
        for (int tx = 0; tx < 16; ++tx) {
            float a = (tx + 0.5f) / 16.0f, b = (ty + 0.5f) / 16.0f;
            Vector3 at{box.max.x - a * size.x, box.min.y + b * size.y, box.max.z};
            Vector2 p = Project(at);
            Color want = atlasTexture->GetPixel(box.column * 16 + tx, box.row * 16 + ty);
            ++total;
            matched += ColorNear(PixelAt(f, p.x, p.y), want, 0.03f) ? 1 : 0;
        }
    EXPECT_GT(matched, total * 95 / 100);
}

TEST_P(BoxModelScreenTest, AFarmerShowsHisColoursAndLooksAtTheViewer) {
    BoxModel farmer = Place("farmer", {0, 0, 0});
    int head = farmer.FindPart("Head");
    Vector3 neck = farmer.PivotInModel(head);
    // The eyes: the head's small dark boxes, in front.
    std::vector<Vector3> eyes;
    for (const BoxModel::Box& b : farmer.parts()[static_cast<size_t>(head)].boxes) {
        Color c = b.color;
        if (c.r + c.g + c.b < 0.4f && (b.max - b.min).magnitude() < 0.12f)
            eyes.push_back(neck +
                           Vector3{(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, b.max.z});
    }
    ASSERT_EQ(eyes.size(), 2u);
    LookAtFront(eyes[0] * 0.5f + eyes[1] * 0.5f, 0.8f);
    Texture f = Frame();
    for (Vector3 eye : eyes) {
        Vector2 p = Project(eye);
        EXPECT_TRUE(ColorNear(PixelAt(f, p.x, p.y), Color::Hex(0x1e1a1a), 0.03f));
    }
    // Between the eyes: the skin of the face.
    Vector2 nose = Project(eyes[0] * 0.5f + eyes[1] * 0.5f);
    EXPECT_TRUE(ColorNear(PixelAt(f, nose.x, nose.y), Color::Hex(0xe8b48a), 0.03f));
}

INSTANTIATE_TEST_SUITE_P(Apis, BoxModelScreenTest, ::testing::Values(Api::Core, Api::Gles),
                         ApiName);

}  // namespace
}  // namespace by::test
