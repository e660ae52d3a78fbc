/*
 * Builds small canvases, runs frames and checks the quads left in Draw2D::Quads(): their order,
 * colours, corners and texture coordinates. Several tests also check which object a ray at a
 * screen point finds. Scene changes reach the quad list when Step() runs a frame, so the tests
 * change something, step, and then read. The order tests give each picture its own red value and
 * compare the list of reds, which shows both what was drawn and in what order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

using test::UiTest;

// Pictures are told apart by their colour's red channel.
Image* Tagged(Transform* parent, const std::string& name, float tag, Place place) {
    return UiBuilder::MakeImage(parent, name, place, nullptr, Color{tag, 0, 0, 1});
}

// One entry per quad, lowest first. A plain picture makes one quad, so its tag appears once; a
// sliced one would repeat its tag for each piece.
std::vector<float> DrawnTags() {
    std::vector<float> tags;
    for (const Quad2D& q : Draw2D::Quads()) tags.push_back(q.color.r);
    return tags;
}

TEST_F(UiTest, CanvasesBySortingOrderAndElementsInHierarchyOrder) {
    // Made in the order 100, 0, 10, so neither creation order nor its reverse would give the
    // expected list.
    GameObject* top = UiBuilder::MakeCanvas("Ads", 100);
    GameObject* game = UiBuilder::MakeCanvas("Canvas", 0);
    GameObject* popups = UiBuilder::MakeCanvas("Popups", 10);
    Tagged(&top->transform(), "ad", 0.9f, Place::Fill());
    Image* panel = Tagged(&game->transform(), "panel", 0.1f, Place::Fill());
    Tagged(&panel->transform(), "child", 0.2f, Place::Fill());
    Image* second = Tagged(&game->transform(), "second", 0.3f, Place::Fill());
    Tagged(&popups->transform(), "popup", 0.5f, Place::Fill());
    Step();
    // The walk is depth first: the child (0.2) comes right after its parent (0.1) and before the
    // parent's next sibling (0.3).
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f, 0.9f}));
    // Sibling order is draw order: moving the second panel first draws it below.
    second->transform().SetAsFirstSibling();
    // Inactive elements and their children are not drawn.
    panel->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.3f, 0.5f, 0.9f}));
}

// The interface keeps a list of live canvases instead of searching the scenes: what changes
// on them between frames must still show in the next frame's order.
TEST_F(UiTest, TheCanvasListFollowsCanvasesMadeChangedAndGone) {
    // All three share sorting order 5, so the tie has to be settled by creation order.
    GameObject* first = UiBuilder::MakeCanvas("First", 5);
    GameObject* kept = UiBuilder::MakeCanvas("Kept", 5);
    GameObject* last = UiBuilder::MakeCanvas("Last", 5);
    Tagged(&first->transform(), "a", 0.1f, Place::Fill());
    Tagged(&kept->transform(), "b", 0.2f, Place::Fill());
    Tagged(&last->transform(), "c", 0.3f, Place::Fill());
    // One in the scene that outlives scene changes still takes its place by when it was made.
    DontDestroyOnLoad(kept);
    Step();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f, 0.2f, 0.3f}));

    // With 9 against 5 and 5, the first canvas moves to the end while the other two keep their
    // order.
    first->GetComponent<Canvas>()->sortingOrder = 9;
    Step();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.2f, 0.3f, 0.1f}));

    kept->GetComponent<Canvas>()->SetEnabled(false);
    Destroy(last);
    Step();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f}));

    // A canvas made below another element is drawn with that element's canvas, not twice.
    GameObject* nested = UiBuilder::MakeCanvas("Nested", -1);
    // As a child of the first canvas it loses its own place in the order: its -1 would put 0.4 at
    // the front, but it is drawn last, right after 0.1. The re-enabled canvas, still at 5, comes
    // before both.
    nested->transform().SetParent(&first->transform(), false);
    Tagged(&nested->transform(), "d", 0.4f, Place::Fill());
    kept->GetComponent<Canvas>()->SetEnabled(true);
    Step();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.2f, 0.1f, 0.4f}));
}

// Pictures keep their quads while nothing they are made from changes. Each change after a
// frame drawn from the kept quads must show in the next frame.
TEST_F(UiTest, AChangeAfterAReusedFrameShowsInTheNextDrawList) {
    // The change gets the picture, its canvas, and a second element that can serve as a new
    // parent.
    struct Case {
        const char* name;
        std::function<void(Image&, GameObject& canvas, GameObject& other)> change;
    };
    const Case cases[] = {
        {"colour",
         [](Image& i, GameObject&, GameObject&) {
             i.color = Color{0.5f, 0, 0, 1};
         }},
        {"widget tint",
         [](Image& i, GameObject&, GameObject&) {
             i.SetStateTint(Color{1, 1, 1, 0.5f});
         }},
        {"fill",
         [](Image& i, GameObject&, GameObject&) {
             i.type = Image::Type::Filled;
             i.fillAmount = 0.5f;
         }},
        {"size",
         [](Image& i, GameObject&, GameObject&) {
             i.rectTransform()->SetSizeDelta({40, 40});
         }},
        {"position",
         [](Image& i, GameObject&, GameObject&) {
             i.rectTransform()->SetAnchoredPosition({30, 0});
         }},
        {"rotation",
         [](Image& i, GameObject&, GameObject&) {
             i.transform().SetLocalRotation(Quaternion::Euler({0, 0, 45}));
         }},
        {"parent", [](Image& i, GameObject&,
                      GameObject& other) { i.transform().SetParent(&other.transform(), false); }},
        {"parent size",
         [](Image& i, GameObject&, GameObject&) {
             i.rectTransform()->parentRect()->SetSizeDelta({300, 300});
         }},
        {"canvas scale", [](Image&, GameObject&, GameObject&) { SetScreen(640, 360); }},
        {"active", [](Image& i, GameObject&, GameObject&) { i.gameObject().SetActive(false); }},
        {"enabled", [](Image& i, GameObject&, GameObject&) { i.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because the canvas scale case leaves the screen at 640 x 360.
        SetScreen(1280, 720);
        GameObject* canvas = UiBuilder::MakeCanvas("Canvas", 0);
        Image* holder =
            Tagged(&canvas->transform(), "holder", 0.2f, Place::At({0.5f, 0.5f}, {}, {200, 200}));
        Image* other =
            Tagged(&canvas->transform(), "other", 0.3f, Place::At({0, 0}, {100, 100}, {50, 50}));
        Image* pic = Tagged(&holder->transform(), "pic", 0.9f, Place::Fill(10, 10, 10, 10));
        Step(2);  // the second frame draws from kept quads
        // A copy, since the next frame rewrites the list and the two have to be compared
        // afterwards.
        std::vector<Quad2D> before = Draw2D::Quads();
        c.change(*pic, *canvas, other->gameObject());
        Step();
        std::vector<Quad2D> after = Draw2D::Quads();
        // The canvas goes before the comparison, and the extra frame lets the destruction take
        // effect, so the next case starts without these pictures.
        Destroy(canvas);
        Step();
        // Different sizes settle it at once and keep the loop from indexing past the shorter list;
        // hiding the picture, for example, leaves two quads of three. Otherwise colours and
        // corners are compared exactly. Texture and uv are not looked at, so a case that changed
        // only those would need them added here.
        bool same = before.size() == after.size();
        for (size_t q = 0; same && q < before.size(); ++q)
            same = before[q].color == after[q].color &&
                   std::equal(std::begin(before[q].corners), std::end(before[q].corners),
                              std::begin(after[q].corners),
                              [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; });
        EXPECT_FALSE(same);
    }
}

TEST_F(UiTest, CanvasGroupsFadeTheirBranchAndCanLetThePointerThrough) {
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    Image* under = Tagged(&canvas->transform(), "under", 0.1f, Place::Fill());
    Image* popup = Tagged(&canvas->transform(), "popup", 0.2f, Place::Fill());
    Image* inner = Tagged(&popup->transform(), "inner", 0.3f, Place::Fill(10, 10, 10, 10));
    inner->color.a = 0.5f;
    auto* group = popup->gameObject().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Step();
    ASSERT_EQ(Draw2D::Quads().size(), 3u);
    // The group fades the picture it sits on as well as those below it: 1 x 0.5 = 0.5 for the
    // popup, and 0.5 x 0.5 = 0.25 for the inner picture, whose own alpha is multiplied in.
    EXPECT_FLOAT_EQ(Draw2D::Quads()[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(Draw2D::Quads()[2].color.a, 0.25f);
    // All three pictures cover the middle of the screen, so the ray finds the one drawn last.
    EXPECT_EQ(EventSystem::RaycastAt({640, 360}), &inner->gameObject());
    // No frame runs before the next ray, so hit testing must read the group's present state. Both
    // popup and inner stop catching, which leaves the picture under them.
    group->blocksRaycasts = false;
    EXPECT_EQ(EventSystem::RaycastAt({640, 360}), &under->gameObject());
}

TEST_F(UiTest, AnInvisiblePictureCatchesThePointerButDrawsNothing) {
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    Image* area = UiBuilder::MakeTouchArea(&canvas->transform(), "TouchArea", Place::Fill());
    Step();
    EXPECT_TRUE(Draw2D::Quads().empty());
    // The quad list is empty here, so a hit cannot depend on something having been drawn.
    EXPECT_EQ(EventSystem::RaycastAt({10, 10}), &area->gameObject());
}

TEST_F(UiTest, AnImageShowsARectangleOfItsTexture) {
    // An inventory item: one cell of a 4 x 4 atlas, column 1, row 2 from the bottom.
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    auto atlas = std::make_shared<Texture>(64, 64, "atlas");
    Image* item = UiBuilder::MakeImage(&canvas->transform(), "item",
                                       Place::At({0, 0}, {100, 100}, {50, 50}), atlas);
    // Cells are a quarter of the texture each way: column 1 starts at u = 0.25 and row 2 at v =
    // 0.5, so the far corner is (0.5, 0.75).
    item->uvRect = {0.25f, 0.5f, 0.25f, 0.25f};
    Step();
    ASSERT_EQ(Draw2D::Quads().size(), 1u);
    const Quad2D& q = Draw2D::Quads()[0];
    EXPECT_EQ(q.texture, atlas);
    EXPECT_EQ(q.uv[0], Vector2(0.25f, 0.5f));  // bottom-left
    EXPECT_EQ(q.uv[2], Vector2(0.5f, 0.75f));  // top-right
    // With the anchor at {0, 0} the position is the picture's bottom-left corner, not its middle,
    // so a size of 50 ends at 150.
    EXPECT_EQ(q.corners[0], Vector2(100, 100));
    EXPECT_EQ(q.corners[2], Vector2(150, 150));
}

TEST_F(UiTest, ASlicedPictureKeepsItsCornersAtTheirSize) {
    SetScreen(1920, 1080);  // scale 1.5: a 16-unit corner is 24 pixels
    GameObject* canvas = UiBuilder::MakeCanvas("Canvas");
    Image* panel = UiBuilder::MakePanel(&canvas->transform(), "panel",
                                        Place::At({0, 0}, {100, 100}, {400, 200}));
    // An assertion rather than an expectation: without the shape's texture the checks on the nine
    // pieces below would mean nothing.
    ASSERT_NE(panel->texture, nullptr) << "the rounded shape is missing from assets/ui/shapes";
    Step();
    // Three rows of three pieces, so index 0 is a corner and index 4 the middle. The panel is 400
    // x 1.5 = 600 pixels wide, and the two 24-pixel corners leave 552 for the middle.
    ASSERT_EQ(Draw2D::Quads().size(), 9u);
    const Quad2D& corner = Draw2D::Quads()[0];  // bottom-left
    EXPECT_NEAR(corner.corners[2].x - corner.corners[0].x, 24, 1e-3f);
    EXPECT_NEAR(corner.corners[2].y - corner.corners[0].y, 24, 1e-3f);
    const Quad2D& middle = Draw2D::Quads()[4];
    EXPECT_NEAR(middle.corners[2].x - middle.corners[0].x, 600 - 48, 1e-3f);
    // Smaller than its corners: they shrink together and still meet.
    panel->rectTransform()->SetSizeDelta({20, 20});
    Step();
    // 20 units are 30 pixels at this scale, less than the 48 that two full corners need, so each
    // gets half: 15.
    EXPECT_NEAR(Draw2D::Quads()[0].corners[2].x - Draw2D::Quads()[0].corners[0].x, 15, 1e-3f);
}

}  // namespace
}  // namespace by
