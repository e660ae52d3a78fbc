#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Mathf.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

using Fill = Image::FillMethod;
using Origin = Image::FillOrigin;

// A filled picture on a canvas at scale 1, so that local units are pixels.
class ImageFillTest : public test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::MakeCanvas("Canvas");
    }
    // Filled, and what it drew after a frame.
    std::vector<Quad2D> Draw(Place place, Fill method, Origin origin, float amount,
                             bool clockwise = true) {
        if (!image) image = Box(&canvas->transform(), "fill", place);
        place.ApplyTo(*image->rectTransform());
        image->type = Image::Type::Filled;
        image->fillMethod = method;
        image->fillOrigin = origin;
        image->fillAmount = amount;
        image->fillClockwise = clockwise;
        Step();
        return Draw2D::Quads();
    }
    GameObject* canvas = nullptr;
    Image* image = nullptr;
};

Rect Bounds(const std::vector<Quad2D>& quads) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Quad2D& q : quads)
        for (const Vector2& c : q.corners) {
            x0 = std::min(x0, c.x);
            y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x);
            y1 = std::max(y1, c.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The area the quads cover, each drawn as the triangles (0, 1, 2) and (0, 2, 3).
float Area(const std::vector<Quad2D>& quads) {
    auto tri = [](Vector2 a, Vector2 b, Vector2 c) {
        return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    float sum = 0;
    for (const Quad2D& q : quads)
        sum += tri(q.corners[0], q.corners[1], q.corners[2]) +
               tri(q.corners[0], q.corners[2], q.corners[3]);
    return sum;
}

TEST_F(ImageFillTest, StraightFillsCutTheRectangleAndItsTextureTogether) {
    // 200 x 100 from (100, 100): a progress bar.
    const Place bar = Place::At({0, 0}, {100, 100}, {200, 100});
    struct Case {
        Fill method;
        Origin origin;
        float amount;
        Rect expect;  // on the screen
        float u0, u1, v0, v1;
    } cases[] = {
        {Fill::Horizontal, Origin::Left, 0.25f, {100, 100, 50, 100}, 0, 0.25f, 0, 1},
        {Fill::Horizontal, Origin::Right, 0.25f, {250, 100, 50, 100}, 0.75f, 1, 0, 1},
        {Fill::Vertical, Origin::Bottom, 0.6f, {100, 100, 200, 60}, 0, 1, 0, 0.6f},
        {Fill::Vertical, Origin::Top, 0.6f, {100, 140, 200, 60}, 0, 1, 0.4f, 1},
        {Fill::Horizontal, Origin::Left, 1.0f, {100, 100, 200, 100}, 0, 1, 0, 1},
        {Fill::Horizontal, Origin::Left, 1.5f, {100, 100, 200, 100}, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " " +
                     std::to_string(static_cast<int>(c.origin)) + " " + std::to_string(c.amount));
        std::vector<Quad2D> quads = Draw(bar, c.method, c.origin, c.amount);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(Bounds(quads), c.expect);
        const Quad2D& q = quads[0];
        EXPECT_NEAR(q.uv[0].x, c.u0, 1e-5f);  // bottom-left
        EXPECT_NEAR(q.uv[0].y, c.v0, 1e-5f);
        EXPECT_NEAR(q.uv[2].x, c.u1, 1e-5f);  // top-right
        EXPECT_NEAR(q.uv[2].y, c.v1, 1e-5f);
    }
    // Nothing at all at 0 or below.
    EXPECT_TRUE(Draw(bar, Fill::Horizontal, Origin::Left, 0.0f).empty());
    EXPECT_TRUE(Draw(bar, Fill::Vertical, Origin::Top, -0.5f).empty());
    // The shown part of an atlas cell shrinks within the cell.
    image->uvRect = {0.5f, 0.5f, 0.25f, 0.25f};
    std::vector<Quad2D> quads = Draw(bar, Fill::Horizontal, Origin::Left, 0.5f);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].uv[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(quads[0].uv[2].x, 0.625f, 1e-5f);
    EXPECT_NEAR(quads[0].uv[2].y, 0.75f, 1e-5f);
}

TEST_F(ImageFillTest, ARadialFillSweepsRoundTheCentre) {
    // A 100 x 100 countdown from (100, 100), centre (150, 150). Every eighth of a turn ends
    // at a corner or an edge middle, so the covered area is the amount's share exactly.
    const Place disc = Place::At({0, 0}, {100, 100}, {100, 100});
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f}) {
        SCOPED_TRACE(amount);
        EXPECT_NEAR(Area(Draw(disc, Fill::Radial360, Origin::Top, amount)), amount * 10000.0f,
                    0.5f);
    }
    // Which quarter a quarter turn covers, by where it starts and which way it goes.
    struct Case {
        Origin origin;
        bool clockwise;
        Rect quarter;
    } cases[] = {
        {Origin::Top, true, {150, 150, 50, 50}},     // top, then right: the clock's way
        {Origin::Top, false, {100, 150, 50, 50}},    // top, then left
        {Origin::Left, true, {100, 150, 50, 50}},    // left, then up
        {Origin::Bottom, true, {100, 100, 50, 50}},  // bottom, then left
        {Origin::Right, false, {150, 150, 50, 50}},  // right, then up
        {Origin::Right, true, {150, 100, 50, 50}},   // right, then down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.origin)) + (c.clockwise ? " cw" : " ccw"));
        std::vector<Quad2D> quads = Draw(disc, Fill::Radial360, c.origin, 0.25f, c.clockwise);
        EXPECT_EQ(Bounds(quads), c.quarter);
        EXPECT_NEAR(Area(quads), 2500.0f, 0.5f);
    }
    // A sixteenth: the hand stops on the top edge, tan(22.5 degrees) of the half side along.
    std::vector<Quad2D> quads = Draw(disc, Fill::Radial360, Origin::Top, 1.0f / 16.0f);
    ASSERT_EQ(quads.size(), 1u);
    float tip = 150.0f + 50.0f * std::tan(22.5f * Mathf::Deg2Rad);
    EXPECT_EQ(Bounds(quads), Rect(150, 150, tip - 150, 50));
    // Texture coordinates follow the place in the square: the centre shows the middle.
    EXPECT_EQ(quads[0].uv[0], Vector2(0.5f, 0.5f));
    EXPECT_EQ(quads[0].uv[1], Vector2(0.5f, 1.0f));
    // Full, it is the whole picture in one quad.
    EXPECT_EQ(Draw(disc, Fill::Radial360, Origin::Top, 1.0f).size(), 1u);
}

}  // namespace
}  // namespace by
