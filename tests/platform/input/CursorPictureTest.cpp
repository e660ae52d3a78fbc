#include <gtest/gtest.h>

#include "platform/input/CursorPicture.h"
#include "platform/render/Texture.h"

namespace by {
namespace {

// A 4 x 3 picture, clear but for a red pixel in its top-left corner and a blue one in its
// bottom-right (textures count rows from the bottom).
Texture Marked() {
    Texture t(4, 3);
    t.SetPixel(0, 2, Color::red());
    t.SetPixel(3, 0, Color::blue());
    return t;
}

TEST(CursorPictureTest, RowsGoTopFirstAsWindowSystemsTakeThem) {
    CursorPicture c = CursorPicture::From(Marked(), {0, 0});
    ASSERT_EQ(c.width, 4);
    ASSERT_EQ(c.height, 3);
    ASSERT_EQ(c.rgba.size(), 4u * 3u * 4u);
    auto at = [&](int x, int y) { return &c.rgba[(static_cast<size_t>(y) * 4 + x) * 4]; };
    EXPECT_EQ(at(0, 0)[0], 255);  // red, first byte of the first row
    EXPECT_EQ(at(0, 0)[3], 255);
    EXPECT_EQ(at(3, 2)[2], 255);  // blue, in the last row
    EXPECT_EQ(at(3, 2)[0], 0);
    EXPECT_EQ(at(1, 1)[3], 0);
}

TEST(CursorPictureTest, TheHotSpotCountsFromTheTopLeftInWholePixelsInsideThePicture) {
    struct Case {
        Vector2 asked;
        Vector2Int given;
    } cases[] = {
        {{0, 0}, {0, 0}},        // the tip of an arrow
        {{2, 1}, {2, 1}},        // kept as asked, not flipped like the rows
        {{1.4f, 1.6f}, {1, 2}},  // to the nearest pixel
        {{120, 20}, {3, 2}},     // beyond the picture: its last pixel
        {{-5, -0.4f}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asked.x << ", " << c.asked.y);
        EXPECT_EQ(CursorPicture::From(Marked(), c.asked).hotSpot, c.given);
    }
}

TEST(CursorPictureTest, AnEmptyPictureGivesNoCursor) {
    CursorPicture c = CursorPicture::From(Texture(), {1, 1});
    EXPECT_EQ(c.width, 0);
    EXPECT_TRUE(c.rgba.empty());
}

}  // namespace
}  // namespace by
