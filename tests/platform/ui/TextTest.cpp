/*
 * Builds a label on a canvas, steps the engine a frame and inspects what came out: the quads in
 * Draw2D::Quads(), the label's layout() or the glyph atlas. Properties are set directly on the
 * label, and the draw list is read only after a further Step(), since it still holds the previous
 * frame until then. Expected quad counts take the label to be the only thing drawn, so tests that
 * loop over several labels remove the canvas between passes. The preferred size test is the
 * exception: it measures without drawing a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Object.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

using test::UiTest;

// Smallest rectangle around all corners. The limits start inside out, so the first corner replaces
// all four; with no quads the size comes out as -2e9, so callers need something drawn.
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

class TextTest : public UiTest {
  protected:
    // Reuses the canvas if there is one, so a second call without destroying it puts two labels in
    // the same draw list. A missing font is reported with ADD_FAILURE because the ASSERT macros
    // return void and cannot be used in a function that returns a pointer.
    Text* Label(const std::string& s, Place place, float size = 24) {
        GameObject* canvas = GameObject::Find("Canvas");
        if (!canvas) canvas = UiBuilder::MakeCanvas("Canvas");
        Text* t = UiBuilder::MakeText(&canvas->transform(), "label", place, s, size);
        if (!Font::Get(FontStyle::Normal)) ADD_FAILURE() << "no DejaVu font found";
        return t;
    }
};

TEST_F(TextTest, GlyphsAreRasterisedAtTheirScreenSizeOnWholePixels) {
    for (int screenW : {1280, 1920}) {
        SCOPED_TRACE(screenW);
        SetScreen(screenW, screenW * 9 / 16);
        Text* t = Label("Save 42", Place::At({0.5f, 0.5f}, {0.3f, 0.2f}, {300, 60}));
        // The fractional offset takes the label off the pixel grid, so the whole-number corners
        // below cannot come from the placement alone.
        t->transform().SetLocalPosition(t->transform().localPosition() + Vector3(0.37f, 0.11f, 0));
        Step();
        // 1 at 1280 wide and 1.5 at 1920, so the font size of 24 must be rasterised at 24 and then
        // 36 pixels.
        float scale = screenW / 1280.0f;
        EXPECT_EQ(t->layout().pixelSize, std::lround(24 * scale));
        ASSERT_EQ(Draw2D::Quads().size(), 6u);  // the space has no picture
        for (const Quad2D& q : Draw2D::Quads()) {
            for (const Vector2& c : q.corners) {
                EXPECT_FLOAT_EQ(c.x, std::round(c.x));
                EXPECT_FLOAT_EQ(c.y, std::round(c.y));
            }
            // One texel per pixel: the quad's size in pixels is its atlas rectangle's.
            float w = q.corners[2].x - q.corners[0].x;
            // Texture coordinates are fractions of the atlas, so their difference times the atlas
            // width gives texels.
            float tw = (q.uv[2].x - q.uv[0].x) * GlyphAtlas::Instance().width();
            EXPECT_NEAR(w, tw, 1e-3f);
        }
        // Removed at once, so the next pass's Label makes a new canvas and its count of 6 does not
        // include this label.
        DestroyImmediate(GameObject::Find("Canvas"));
    }
}

TEST_F(TextTest, LongTextWrapsAtTheRectangleWidth) {
    const std::string s = "Blocks of every kind wait in the inventory for you to build with";
    Text* t = Label(s, Place::At({0, 0}, {100, 100}, {240, 300}));
    t->alignment = TextAnchor::UpperLeft;
    Step();
    EXPECT_GE(t->layout().lineCount(), 3);
    for (int w : t->layout().lineWidths) EXPECT_LE(w, 240);
    Rect b = Bounds(Draw2D::Quads());
    EXPECT_GE(b.xMin(), 100);
    // The rectangle ends at x = 100 + 240 = 340; one pixel is allowed for rounding.
    EXPECT_LE(b.xMax(), 341);
    EXPECT_LE(b.yMax(), 400);
    // Without wrapping it is one line running past the rectangle.
    t->wrap = false;
    Step();
    EXPECT_EQ(t->layout().lineCount(), 1);
    EXPECT_GT(Bounds(Draw2D::Quads()).xMax(), 340);
    // Line breaks always break; a word longer than the line is cut.
    t->wrap = true;
    t->text = "one\ntwo\nSupercalifragilisticexpialidocious";
    Step();
    // "one", "two" and at least two pieces of the long word.
    EXPECT_GE(t->layout().lineCount(), 4);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInItsRectangle) {
    Text* t = Label("Menu", Place::At({0, 0}, {100, 100}, {400, 200}));
    struct Case {
        TextAnchor a;
        // The rectangle spans x 100 to 500 and y 100 to 300, which puts its centre at 300, 200.
        // The corner cases are compared with the edges instead.
        float cx, cy;  // expected centre of the ink, within a few pixels
        bool checkX, checkY;
    } cases[] = {
        {TextAnchor::MiddleCenter, 300, 200, true, true},
        {TextAnchor::UpperLeft, 0, 0, false, false},
        {TextAnchor::LowerRight, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        t->alignment = c.a;
        Step();
        Rect b = Bounds(Draw2D::Quads());
        if (c.a == TextAnchor::MiddleCenter) {
            EXPECT_NEAR(b.center().x, c.cx, 2);
            EXPECT_NEAR(b.center().y, c.cy, 5);
        } else if (c.a == TextAnchor::UpperLeft) {
            EXPECT_NEAR(b.xMin(), 100, 4);
            // y grows upwards: the upper edge is at 300 and the lower one at 100.
            EXPECT_GT(b.yMax(), 280);
        } else {
            EXPECT_NEAR(b.xMax(), 500, 4);
            EXPECT_LT(b.yMin(), 120);
        }
    }
}

TEST_F(TextTest, ColourAndAlphaTintTheGlyphsAndAShadowGoesBelow) {
    Text* t = Label("Hi", Place::At({0.5f, 0.5f}, {}, {200, 60}));
    t->color = Color{1, 0.5f, 0, 0.4f};
    Step();
    ASSERT_EQ(Draw2D::Quads().size(), 2u);
    EXPECT_EQ(Draw2D::Quads()[0].color, (Color{1, 0.5f, 0, 0.4f}));
    t->shadow = true;
    Step();
    ASSERT_EQ(Draw2D::Quads().size(), 4u);
    EXPECT_FLOAT_EQ(Draw2D::Quads()[0].color.r, 0);  // shadow first, faded with the text
    // The shadow's own alpha of 0.55 is multiplied by the text's 0.4, giving 0.22.
    EXPECT_NEAR(Draw2D::Quads()[0].color.a, 0.55f * 0.4f, 1e-6f);
    t->color.a = 0;
    Step();
    // At zero alpha neither the letters nor the shadow leave quads behind, though the shadow is
    // still switched on.
    EXPECT_TRUE(Draw2D::Quads().empty());
}

// Labels keep their glyph quads while nothing they are made from changes; each change after
// a frame drawn from the kept quads must show in the next frame.
TEST_F(TextTest, AChangeAfterAReusedFrameShowsInTheNextDrawList) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(Text&);
    };
    // Each entry changes one thing only, so a failure names the input that went unnoticed. "Hellp"
    // has as many letters as "Hello", which a comparison by length would miss.
    const Case cases[] = {
        {"text", [](Text& t) { t.text = "Hello there"; }},
        {"same length text", [](Text& t) { t.text = "Hellp"; }},
        {"emptied", [](Text& t) { t.text.clear(); }},
        {"colour",
         [](Text& t) {
             t.color = Color{0, 1, 0, 1};
         }},
        {"font size", [](Text& t) { t.fontSize = 40; }},
        {"alignment", [](Text& t) { t.alignment = TextAnchor::UpperRight; }},
        {"shadow", [](Text& t) { t.shadow = true; }},
        {"pivot",
         [](Text& t) {
             t.rectTransform()->SetPivot({0, 0});
         }},
        {"scale",
         [](Text& t) {
             t.transform().SetLocalScale({2, 2, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* t = Label("Hello", Place::At({0.5f, 0.5f}, {}, {400, 80}));
        Step(2);
        // Kept as a copy to compare with the list of the later frame.
        std::vector<Quad2D> before = Draw2D::Quads();
        ASSERT_FALSE(before.empty());
        c.change(*t);
        Step();
        std::vector<Quad2D> after = Draw2D::Quads();
        bool same = before.size() == after.size();
        // Differing counts already settle it, as when "emptied" goes from 5 quads to none;
        // otherwise one differing quad is enough.
        for (size_t q = 0; same && q < before.size(); ++q)
            same = before[q].color == after[q].color && before[q].uv[0].x == after[q].uv[0].x &&
                   before[q].corners[0].x == after[q].corners[0].x &&
                   before[q].corners[0].y == after[q].corners[0].y &&
                   before[q].corners[2].x == after[q].corners[2].x;
        EXPECT_FALSE(same);
        Destroy(GameObject::Find("Canvas"));
        Step();
    }
}

TEST_F(TextTest, Utf8AndMissingCharacters) {
    // The escapes are the three UTF-8 bytes of one character, and ö and ß take two bytes each.
    // Decoding byte by byte would give 10 quads instead of 6.
    Text* t = Label("Größe \xE4\xB8\x80", Place::At({0.5f, 0.5f}, {}, {400, 60}));
    Step();
    // Five letters and one character DejaVu lacks, shown as '?'.
    EXPECT_EQ(Draw2D::Quads().size(), 6u);
    (void)t;
}

TEST_F(TextTest, TheGlyphAtlasStartsOverWhenManySizesFillIt) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    Text* t = Label(alphabet, Place::At({0.5f, 0.5f}, {}, {100, 100}));
    t->wrap = false;
    // The atlas is shared through Instance(), so the test compares with the generation found here
    // instead of assuming a starting number.
    uint64_t generation = GlyphAtlas::Instance().generation();
    // Each size alone fits; together they overflow the largest atlas.
    for (int size = 20; size <= 120; size += 10) {
        t->fontSize = static_cast<float>(size);
        Step();
        // Must hold in the very frame the atlas starts over too: all 62 characters still get their
        // quad.
        EXPECT_EQ(Draw2D::Quads().size(), alphabet.size()) << size;
        EXPECT_LE(GlyphAtlas::Instance().width(), GlyphAtlas::kMaxSize);
    }
    EXPECT_GT(GlyphAtlas::Instance().generation(), generation);
}

TEST_F(TextTest, PreferredSizeGrowsWithTheText) {
    // The rectangle is far smaller than the text, so the sizes below show that it does not limit
    // the preferred size.
    Text* a = Label("Play", Place::At({0.5f, 0.5f}, {}, {10, 10}));
    Vector2 one = a->preferredSize();
    a->text = "Play again";
    Vector2 two = a->preferredSize();
    EXPECT_GT(one.x, 30);
    EXPECT_GT(two.x, one.x * 2);
    EXPECT_NEAR(one.y, two.y, 1e-3f);
    a->text = "Play\nagain";
    // Two lines should be about twice as high; 1.8 leaves room for line spacing.
    EXPECT_GT(a->preferredSize().y, one.y * 1.8f);
    // Wrapped at a width: more lines, none wider than the width.
    a->text = "Play again and again";
    // two.x is the width of "Play again", so the longer text needs at least a second line.
    Vector2 wrapped = a->preferredSize(two.x);
    EXPECT_LE(wrapped.x, two.x);
    EXPECT_GT(wrapped.y, one.y * 1.8f);
}

}  // namespace
}  // namespace by
