#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Object.h"
#include "platform/ui/CanvasScaler.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

using test::UiTest;

void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.xMin(), x0, 0.01f);
    EXPECT_NEAR(r.yMin(), y0, 0.01f);
    EXPECT_NEAR(r.xMax(), x1, 0.01f);
    EXPECT_NEAR(r.yMax(), y1, 0.01f);
}

TEST(CanvasScalerTest, BlendsWidthAndHeightOnALogScale) {
    CanvasScaler s;  // 1280 x 720 reference, match 0.5
    EXPECT_FLOAT_EQ(s.ScaleFor(1280, 720), 1.0f);
    EXPECT_FLOAT_EQ(s.ScaleFor(1920, 1080), 1.5f);
    EXPECT_FLOAT_EQ(s.ScaleFor(640, 360), 0.5f);
    // Twice the width at 1.5 times the height: sqrt(2 * 1.5).
    EXPECT_NEAR(s.ScaleFor(2560, 1080), std::sqrt(3.0f), 1e-5f);
    s.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(s.ScaleFor(2560, 1080), 1.5f);
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2;
    EXPECT_FLOAT_EQ(s.ScaleFor(2560, 1080), 2.0f);
}

TEST(CanvasScalerTest, FitsTheWholeLayoutButKeepsThumbSizedTargets) {
    struct Case {
        const char* what;
        float w, h, dpi, scale;
    } cases[] = {
        {"landscape as made", 1280, 720, 96, 1.0f},
        // The width alone would give 0.3125; 64 units must stay 48 dp (28.8 pixels).
        {"portrait window: the thumb decides", 400, 800, 96, 0.45f},
        {"small window", 800, 600, 96, 0.625f},
        {"wide phone: the blend", 2400, 1080, 96, 1.67705f},
        {"short window: the height decides", 1280, 400, 96, 400.0f / 612.0f},
        // 64 units must stay 48 dp: 48 * 420 / 160 = 126 pixels, so at least 1.97 a unit.
        {"dense portrait phone", 1080, 2340, 420, 126.0f / 64.0f},
    };
    CanvasScaler s;
    s.fitInside = true;
    s.touchUnits = 64.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(s.ScaleFor(c.w, c.h, c.dpi), c.scale, 1e-4f);
        EXPECT_GE(s.ScaleFor(c.w, c.h, c.dpi) * 64.0f, 48.0f * c.dpi / 160.0f - 1e-3f);
    }
}

// One element straight on the canvas, at three screens; expected screen rectangles worked out
// by hand: canvas scale s, canvas size in reference units = screen / s.
struct PlaceCase {
    const char* what;
    Place place;
    int screenW, screenH;
    float x0, y0, x1, y1;
};

class PlacementTest : public UiTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlacementTest, ScreenRectangle) {
    const PlaceCase& c = GetParam();
    SetScreen(c.screenW, c.screenH);
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    RectTransform* rt = UiBuilder::MakeElement(&canvas->transform(), "e", c.place);
    ExpectRect(rt->screenRect(), c.x0, c.y0, c.x1, c.y1);
    // The layout pass agrees with what reads give.
    Step();
    ExpectRect(rt->screenRect(), c.x0, c.y0, c.x1, c.y1);
}

const float kRoot3 = std::sqrt(3.0f);

INSTANTIATE_TEST_SUITE_P(
    TwoScreens, PlacementTest,
    ::testing::Values(
        // Centre anchor, 100 right and 50 up of the centre, 200 x 80.
        PlaceCase{"centre", Place::At({0.5f, 0.5f}, {100, 50}, {200, 80}), 1280, 720, 640, 370, 840,
                  450},
        // At s = 1.5 the offset and the size grow with the scale: centre (960 + 150, 540 + 75).
        PlaceCase{"centre", Place::At({0.5f, 0.5f}, {100, 50}, {200, 80}), 1920, 1080, 960, 555,
                  1260, 675},
        // Top-right corner, 20 in: its far corner at (1280 - 20, 720 - 20).
        PlaceCase{"corner", Place::At({1, 1}, {-20, -20}, {160, 64}), 1280, 720, 1100, 636, 1260,
                  700},
        PlaceCase{"corner", Place::At({1, 1}, {-20, -20}, {160, 64}), 1920, 1080, 1650, 954, 1890,
                  1050},
        // Bottom band 100 high, 20 short of each side, 10 up.
        PlaceCase{
            "band", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 100}}, 1280, 720, 20, 10, 1260, 110},
        PlaceCase{"band",
                  {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 100}},
                  1920,
                  1080,
                  30,
                  15,
                  1890,
                  165},
        // A wider screen: the band stretches to the whole width; the margins stay 20 units.
        PlaceCase{"band",
                  {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 100}},
                  2560,
                  1080,
                  20 * kRoot3,
                  10 * kRoot3,
                  2560 - 20 * kRoot3,
                  110 * kRoot3},
        // Stretched over the canvas with margins left 10, bottom 20, right 30, top 40.
        PlaceCase{"fill", Place::Fill(10, 20, 30, 40), 1280, 720, 10, 20, 1250, 680},
        PlaceCase{"fill", Place::Fill(10, 20, 30, 40), 1920, 1080, 15, 30, 1875, 1020}));

TEST_F(UiTest, OffsetsAreTheCornerDistancesFromTheAnchors) {
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    RectTransform* rt = UiBuilder::MakeElement(&canvas->transform(), "e", Place::Fill());
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->screenRect(), 10, 20, 1250, 680);
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    EXPECT_EQ(rt->sizeDelta(), Vector2(-40, -60));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-10, -10));
}

TEST_F(UiTest, ChildPlacedInItsParentsRectangleByThePivots) {
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    // A 400 x 200 panel whose lower-left corner (its pivot) sits at the screen centre.
    RectTransform* panel = UiBuilder::MakeElement(
        &canvas->transform(), "panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {400, 200}});
    // A 50 x 50 child in the panel's top-right corner, 10 in.
    RectTransform* child = UiBuilder::MakeElement(&panel->transform(), "child",
                                                  Place::At({1, 1}, {-10, -10}, {50, 50}));
    ExpectRect(child->screenRect(), 980, 500, 1030, 550);
    // Moving the pivot of the child moves it about its anchor.
    child->SetPivot({0, 0});
    ExpectRect(child->screenRect(), 1030, 550, 1080, 600);
    // Moving the parent carries the child.
    panel->SetAnchoredPosition({-100, 0});
    ExpectRect(child->screenRect(), 930, 550, 980, 600);
}

TEST_F(UiTest, MirroredPanelFlipsChildrenAndPicturesAboutItsPivot) {
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    // A steering panel centred at the bottom (pivot bottom-centre), 300 x 150, 20 up.
    Image* panel = UiBuilder::MakePanel(&canvas->transform(), "panel",
                                        {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {300, 150}});
    Image* left = Box(&panel->transform(), "left", Place::At({0, 0}, {10, 10}, {100, 50}));
    // Panel spans x 490..790, the left button 500..600.
    ExpectRect(left->rectTransform()->screenRect(), 500, 30, 600, 80);

    panel->transform().SetLocalScale({-1, 1, 1});
    // Mirrored about x = 640: the button moves to 680..780.
    ExpectRect(left->rectTransform()->screenRect(), 680, 30, 780, 80);
    ExpectRect(panel->rectTransform()->screenRect(), 490, 20, 790, 170);
    Step();
    // The button's picture is mirrored too: its left-hand corners are drawn on the right.
    const Quad2D* quad = nullptr;
    for (const Quad2D& q : Draw2D::Quads())
        if (q.corners[0].y == 30 && q.corners[1].y == 80) quad = &q;
    ASSERT_NE(quad, nullptr);
    EXPECT_FLOAT_EQ(quad->corners[0].x, 780);  // bottom-left of the picture
    EXPECT_FLOAT_EQ(quad->corners[3].x, 680);  // bottom-right
    // And the pointer finds it where it is drawn now.
    EXPECT_TRUE(left->rectTransform()->ContainsScreenPoint({700, 50}));
    EXPECT_FALSE(left->rectTransform()->ContainsScreenPoint({550, 50}));
}

TEST_F(UiTest, RotationAboutTheScreenNormalTurnsCounterClockwise) {
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    RectTransform* wheel = UiBuilder::MakeElement(&canvas->transform(), "wheel",
                                                  Place::At({0.5f, 0.5f}, {}, {200, 100}));
    wheel->transform().SetLocalEulerAngles({0, 0, 90});
    auto c = wheel->worldCorners();
    // The bottom-left corner (-100, -50) from the centre turns to (50, -100).
    EXPECT_NEAR(c[0].x, 690, 1e-3f);
    EXPECT_NEAR(c[0].y, 260, 1e-3f);
    // Standing upright now: 100 wide, 200 high.
    EXPECT_TRUE(wheel->ContainsScreenPoint({640, 440}));
    EXPECT_FALSE(wheel->ContainsScreenPoint({730, 360}));
    // The position of the pivot stays the screen point of the wheel.
    EXPECT_EQ(Vector2(wheel->transform().position().x, wheel->transform().position().y),
              Vector2(640, 360));
}

TEST_F(UiTest, ElementsFollowTheScreenWhenItChangesSize) {
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    RectTransform* corner =
        UiBuilder::MakeElement(&canvas->transform(), "c", Place::At({1, 1}, {-20, -20}, {160, 64}));
    Step();
    SetScreen(1920, 1080);
    Step();
    ExpectRect(corner->screenRect(), 1650, 954, 1890, 1050);
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-20, -20));
}

TEST_F(UiTest, MovingTheTransformUpdatesTheAnchoredPosition) {
    SetScreen(1920, 1080);  // scale 1.5
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    RectTransform* rt =
        UiBuilder::MakeElement(&canvas->transform(), "e", Place::At({0, 0}, {10, 10}, {40, 40}));
    // World positions are screen pixels of the pivot.
    rt->transform().SetPosition({300, 150, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(200, 100));
    ExpectRect(rt->screenRect(), 300, 150, 360, 210);
}

TEST_F(UiTest, ReparentingKeepsTheScreenPlaceOrTheAnchoredValues) {
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    RectTransform* a = UiBuilder::MakeElement(&canvas->transform(), "a",
                                              Place::At({0, 0}, {100, 100}, {200, 200}));
    RectTransform* b = UiBuilder::MakeElement(&canvas->transform(), "b",
                                              Place::At({1, 0}, {-100, 100}, {200, 200}));
    RectTransform* item =
        UiBuilder::MakeElement(&a->transform(), "item", Place::At({0.5f, 0.5f}, {}, {50, 50}));
    ExpectRect(item->screenRect(), 175, 175, 225, 225);

    // Keeping the world position: same screen place, anchored position from the new parent.
    item->transform().SetParent(&b->transform(), true);
    ExpectRect(item->screenRect(), 175, 175, 225, 225);
    EXPECT_EQ(item->anchoredPosition(), Vector2(-880, 0));

    // Keeping local values: the same anchored position inside the new parent.
    item->SetAnchoredPosition({5, 0});
    item->transform().SetParent(&a->transform(), false);
    EXPECT_EQ(item->anchoredPosition(), Vector2(5, 0));
    ExpectRect(item->screenRect(), 180, 175, 230, 225);
}

TEST_F(UiTest, ATemplateMadeAtTheOriginAndMovedUnderTheCanvas) {
    // How the world scene shows a message: made at the origin, put under "Canvas" keeping its
    // world position, then placed by its anchored position.
    SetScreen(1920, 1080);
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    Template message("message", [](GameObject& root) {
        root.AddComponent<RectTransform>()->SetSizeDelta({300, 40});
    });
    GameObject* m = Instantiate(message, Vector3::zero(), Quaternion::identity());
    m->transform().SetParent(&GameObject::Find("Canvas")->transform(), true);
    m->transform().SetLocalScale(Vector3::one());
    auto* rt = m->GetComponent<RectTransform>();
    rt->SetAnchoredPosition({0, 85});
    ExpectRect(rt->screenRect(), 960 - 225, 540 + 127.5f - 30, 960 + 225, 540 + 127.5f + 30);
    (void)canvas;
}

TEST_F(UiTest, ACopyOfALiveElementKeepsItsPlaceOrTakesANewOne) {
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    RectTransform* box = UiBuilder::MakeElement(&canvas->transform(), "box",
                                                Place::At({0, 0}, {100, 100}, {80, 80}));
    Image* item = Box(&box->transform(), "item", Place::At({0.5f, 0.5f}, {3, 4}, {60, 60}));
    item->uvRect = {0.25f, 0.5f, 0.25f, 0.25f};

    GameObject* copy = Instantiate(item->gameObject(), &box->transform());
    auto* crt = copy->GetComponent<RectTransform>();
    ASSERT_NE(crt, nullptr);
    EXPECT_EQ(crt->anchoredPosition(), Vector2(3, 4));
    EXPECT_EQ(crt->sizeDelta(), Vector2(60, 60));
    ASSERT_NE(copy->GetComponent<Image>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Image>()->uvRect, (Rect{0.25f, 0.5f, 0.25f, 0.25f}));

    GameObject* placed = Instantiate(item->gameObject(), Vector3(500, 300, 0),
                                     Quaternion::identity(), &box->transform());
    // Relative to its anchor, the box's centre at (140, 140).
    EXPECT_EQ(placed->GetComponent<RectTransform>()->anchoredPosition(), Vector2(360, 160));
}

}  // namespace
}  // namespace by
