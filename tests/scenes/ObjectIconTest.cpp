#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/app/Assets.h"
#include "platform/render/Texture.h"
#include "scenes/ObjectCatalogue.h"

namespace by {
namespace {

// The inventory shows each model's icon in a slot: a clear margin all round, the model
// fitted to the picture, drawn solid with smoothed edges and more than one shade.
TEST(ObjectIconTest, EveryModelHasAFittedAntialiasedIcon) {
    constexpr int kSize = 128, kMargin = 3;
    for (const object_catalogue::Item& entry : object_catalogue::kItems) {
        SCOPED_TRACE(entry.name);
        std::string path = Assets::Path(std::string("ui/objects/") + entry.name + ".png");
        TexturePtr icon = Texture::LoadPNG(path);
        ASSERT_NE(icon, nullptr) << path;
        ASSERT_EQ(icon->width(), kSize);
        ASSERT_EQ(icon->height(), kSize);

        int solid = 0, soft = 0, inMargin = 0;
        int left = kSize, right = -1, bottom = kSize, top = -1;
        std::set<int> shades;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                Color c = icon->GetPixel(x, y);
                if (c.a <= 0.0f) continue;
                bool margin =
                    x < kMargin || y < kMargin || x >= kSize - kMargin || y >= kSize - kMargin;
                inMargin += margin ? 1 : 0;
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, y), top = std::max(top, y);
                if (c.a < 0.99f) {
                    ++soft;
                    continue;
                }
                ++solid;
                shades.insert(static_cast<int>((c.r + c.g + c.b) / 3.0f * 16.0f));
            }
        EXPECT_EQ(inMargin, 0);
        EXPECT_GT(solid, kSize * kSize / 12) << "too little of the model shows";
        EXPECT_GT(soft, 40) << "edges are not smoothed";
        EXPECT_GE(std::max(right - left, top - bottom), kSize * 3 / 4) << "not fitted";
        EXPECT_GE(shades.size(), 3u) << "faces not shaded apart";
        // Centred: the model's box is as far from the left edge as from the right.
        EXPECT_NEAR(left, kSize - 1 - right, 2);
        EXPECT_NEAR(bottom, kSize - 1 - top, 2);
    }
}

}  // namespace
}  // namespace by
