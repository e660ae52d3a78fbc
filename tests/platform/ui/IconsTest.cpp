#include <gtest/gtest.h>

#include "platform/math/Vector2.h"
#include "platform/ui/Icons.h"

namespace by {
namespace {

bool Transparent(const Texture& t, int x, int y) {
    return t.GetPixel(x, y).a < 0.01f;
}

TEST(IconsTest, EveryIconIsAWhiteShapeWithAClearMargin) {
    for (int i = static_cast<int>(Icon::ArrowLeft); i <= static_cast<int>(Icon::Edit); ++i) {
        auto icon = static_cast<Icon>(i);
        SCOPED_TRACE(Icons::Name(icon));
        TexturePtr t = Icons::Get(icon);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), Icons::kIconSize);
        EXPECT_EQ(t->height(), Icons::kIconSize);
        EXPECT_TRUE(t->mipmaps);
        int opaque = 0;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) {
                Color c = t->GetPixel(x, y);
                if (c.a > 0.5f) ++opaque;
                if (c.a > 0) {
                    EXPECT_EQ(c.r, 1.0f);
                }
            }
        // Enough ink to read (the crosshair is a thin mark over the world on purpose), not a
        // filled square, and nothing touching the edges.
        EXPECT_GT(opaque, icon == Icon::Crosshair ? 128 * 128 / 40 : 128 * 128 / 12);
        EXPECT_LT(opaque, 128 * 128 * 3 / 4);
        for (int k = 0; k < 128; ++k) {
            EXPECT_TRUE(Transparent(*t, k, 0) && Transparent(*t, k, 127) && Transparent(*t, 0, k) &&
                        Transparent(*t, 127, k));
        }
    }
    EXPECT_EQ(Icons::Get(Icon::None), nullptr);
}

TEST(IconsTest, ArrowsPointTheirWay) {
    // Ink weight on each side of the centre tells where the head is.
    auto balance = [](Icon icon) {
        TexturePtr t = Icons::Get(icon);
        float left = 0, right = 0, low = 0, high = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                float a = t->GetPixel(x, y).a;
                (x < 64 ? left : right) += a;
                (y < 64 ? low : high) += a;
            }
        return Vector2{right - left, high - low};
    };
    EXPECT_LT(balance(Icon::ArrowLeft).x, 0);
    EXPECT_GT(balance(Icon::ArrowRight).x, 0);
    EXPECT_GT(balance(Icon::ArrowUp).y, 0);
    EXPECT_LT(balance(Icon::ArrowDown).y, 0);
}

TEST(IconsTest, ShapesForPanelsButtonsAndSliders) {
    TexturePtr rounded = Icons::Get(UiShape::Rounded);
    ASSERT_NE(rounded, nullptr);
    // Clear corner, solid middle and solid edge middles: the slicing border holds the curve.
    EXPECT_LT(rounded->GetPixel(0, 0).a, 0.05f);
    EXPECT_GT(rounded->GetPixel(32, 32).a, 0.99f);
    EXPECT_GT(rounded->GetPixel(0, 32).a, 0.45f);
    EXPECT_GE(rounded->width(), 2 * Icons::kRoundedBorder);
    TexturePtr circle = Icons::Get(UiShape::Circle);
    ASSERT_NE(circle, nullptr);
    EXPECT_LT(circle->GetPixel(4, 4).a, 0.05f);
    EXPECT_GT(circle->GetPixel(64, 64).a, 0.99f);
    ASSERT_NE(Icons::Get(UiShape::Shadow), nullptr);
}

}  // namespace
}  // namespace by
