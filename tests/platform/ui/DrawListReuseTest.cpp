#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/NavigationRoot.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTraversal.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

// The interface keeps each canvas's quads from frame to frame while nothing they are made of
// changed. These tests change one thing after quiet frames and hold the next frame's draw list
// against one drawn from nothing: any change the keeping missed shows as a difference.

bool SameQuad(const Quad2D& a, const Quad2D& b) {
    for (int i = 0; i < 4; ++i)
        if (!(a.corners[i] == b.corners[i]) || !(a.uv[i] == b.uv[i])) return false;
    return a.color == b.color && a.texture == b.texture && a.clipped == b.clipped &&
           (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y &&
                           a.clip.width == b.clip.width && a.clip.height == b.clip.height));
}

bool SameList(const std::vector<Quad2D>& a, const std::vector<Quad2D>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameQuad);
}

// A small screen of everything the keeping has to follow: pictures, labels, a column laid out
// by a layout group, widgets with state looks under a canvas group, and a second canvas.
class DrawListReuseTest : public test::UiTest {
  protected:
    struct Sample {
        GameObject* canvas = nullptr;
        GameObject* top = nullptr;
        Image* panel = nullptr;
        Image* other = nullptr;
        Image* hidden = nullptr;
        Text* label = nullptr;
        VerticalLayoutGroup* column = nullptr;
        std::vector<Image*> rows;
        CanvasGroup* group = nullptr;
        Button* button = nullptr;
        Toggle* toggle = nullptr;
        Slider* slider = nullptr;
        Image* bar = nullptr;
        Image* badge = nullptr;
    };

    Sample Build() {
        Sample s;
        s.canvas = UiBuilder::MakeCanvas("Canvas", 0);
        s.canvas->AddComponent<NavigationRoot>();
        Transform* root = &s.canvas->transform();
        s.panel = UiBuilder::MakeImage(root, "panel", Place::At({0.5f, 0.5f}, {}, {700, 500}),
                                       nullptr, Color{0.2f, 0.2f, 0.3f, 1});
        s.other = Box(root, "other", Place::At({0, 0}, {80, 80}, {100, 100}));
        s.hidden = Box(root, "hidden", Place::At({1, 1}, {-80, -80}, {60, 60}));
        s.hidden->gameObject().SetActive(false);
        Transform* panel = &s.panel->transform();
        s.label = UiBuilder::MakeText(panel, "label", Place::At({0, 1}, {150, -40}, {260, 50}),
                                      "Score 10");
        s.column =
            UiBuilder::MakeColumn(panel, "column", Place::At({0, 0}, {100, 200}, {160, 300}));
        for (int i = 0; i < 3; ++i) {
            Image* row = Box(&s.column->transform(), "row" + std::to_string(i),
                             Place::At({0.5f, 0.5f}, {}, {140, 60}));
            row->color = Color{0.1f * static_cast<float>(i + 1), 0.5f, 0.5f, 1};
            s.rows.push_back(row);
        }
        RectTransform* widgets =
            UiBuilder::MakeElement(panel, "widgets", Place::At({1, 0}, {-170, 250}, {300, 460}));
        s.group = widgets->gameObject().AddComponent<CanvasGroup>();
        Transform* w = &widgets->transform();
        s.button =
            UiBuilder::MakeButton(w, "button", Place::At({0.5f, 1}, {0, -50}, {240, 70}), "Go");
        s.toggle =
            UiBuilder::MakeToggle(w, "toggle", Place::At({0.5f, 1}, {0, -140}, {240, 60}), "Sound");
        s.slider =
            UiBuilder::MakeSlider(w, "slider", Place::At({0.5f, 1}, {0, -220}, {240, 40}), 0.3f);
        s.bar =
            UiBuilder::MakeProgressBar(w, "bar", Place::At({0.5f, 1}, {0, -290}, {240, 30}), 0.4f);
        s.top = UiBuilder::MakeCanvas("Top", 5);
        s.badge = Box(&s.top->transform(), "badge", Place::At({1, 0}, {-60, 60}, {80, 80}));
        s.badge->color = Color{0.9f, 0.1f, 0.1f, 1};
        return s;
    }

    UiSystem& Ui() { return *engine->GetSubsystem<UiSystem>(); }

    // The draw list the interface makes when it keeps nothing from earlier frames.
    std::vector<Quad2D> DrawnFromNothing() {
        Ui().ForgetDrawings();
        Ui().LayoutAndDraw();
        return Draw2D::Quads();
    }

    void Press(KeyCode k) {
        Input::InjectKey(k, true);
        Step();
        Input::InjectKey(k, false);
        Step();
    }
};

TEST_F(DrawListReuseTest, EveryChangeShowsInTheNextFrameAsInAListDrawnFromNothing) {
    struct Case {
        const char* name;
        std::function<void(Sample&)> change;
    };
    const Case cases[] = {
        {"text", [](Sample& s) { s.label->text = "Score 11"; }},
        {"text colour",
         [](Sample& s) {
             s.label->color = Color{1, 0.8f, 0, 1};
         }},
        {"font size", [](Sample& s) { s.label->fontSize = 40; }},
        {"text shadow", [](Sample& s) { s.label->shadow = true; }},
        {"picture colour",
         [](Sample& s) {
             s.panel->color = Color{0.5f, 0.1f, 0.1f, 1};
         }},
        {"picture texture",
         [](Sample& s) { s.other->texture = std::make_shared<Texture>(8, 8, "new"); }},
        {"fill amount", [](Sample& s) { s.bar->fillAmount = 0.9f; }},
        {"deactivated", [](Sample& s) { s.rows[1]->gameObject().SetActive(false); }},
        {"activated", [](Sample& s) { s.hidden->gameObject().SetActive(true); }},
        {"picture disabled", [](Sample& s) { s.panel->SetEnabled(false); }},
        {"destroyed", [](Sample& s) { Destroy(&s.other->gameObject()); }},
        {"new parent",
         [](Sample& s) { s.other->transform().SetParent(&s.panel->transform(), false); }},
        {"sibling order", [](Sample& s) { s.other->transform().SetAsFirstSibling(); }},
        {"anchors",
         [](Sample& s) {
             s.other->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
         }},
        {"pivot",
         [](Sample& s) {
             s.other->rectTransform()->SetPivot({1, 1});
         }},
        {"size",
         [](Sample& s) {
             s.label->rectTransform()->SetSizeDelta({120, 50});
         }},
        {"moved by its transform",
         [](Sample& s) {
             s.other->transform().SetLocalPosition({-300, -100, 0});
         }},
        {"turned",
         [](Sample& s) {
             s.panel->transform().SetLocalRotation(Quaternion::Euler({0, 0, 10}));
         }},
        {"scaled",
         [](Sample& s) {
             s.panel->transform().SetLocalScale({0.5f, 0.5f, 1});
         }},
        {"screen size", [](Sample&) { SetScreen(1920, 1080); }},
        {"canvas scaler",
         [](Sample& s) {
             auto* scaler = s.canvas->GetComponent<CanvasScaler>();
             scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
             scaler->scaleFactor = 0.75f;
         }},
        {"layout child added",
         [](Sample& s) {
             Box(&s.column->transform(), "row3", Place::At({}, {}, {140, 60}));
         }},
        {"layout child removed", [](Sample& s) { DestroyImmediate(&s.rows[0]->gameObject()); }},
        {"layout child resized",
         [](Sample& s) {
             s.rows[2]->rectTransform()->SetSizeDelta({100, 20});
         }},
        {"layout spacing", [](Sample& s) { s.column->spacing = 30; }},
        {"layout padding", [](Sample& s) { s.column->padding.top = 25; }},
        {"layout reversed", [](Sample& s) { s.column->reverseArrangement = true; }},
        {"group alpha", [](Sample& s) { s.group->alpha = 0.5f; }},
        {"group not interactable", [](Sample& s) { s.group->interactable = false; }},
        {"button not interactable", [](Sample& s) { s.button->interactable = false; }},
        {"button hovered",
         [this](Sample& s) {
             MouseTo(s.button->gameObject().GetComponent<RectTransform>()->screenRect().center());
         }},
        {"focus shown",
         [this](Sample& s) {
             EventSystem::current()->SetSelectedGameObject(&s.button->gameObject());
             Press(KeyCode::Tab);
         }},
        {"focused widget's label recoloured",
         [this](Sample& s) {
             EventSystem::current()->SetSelectedGameObject(&s.button->gameObject());
             Press(KeyCode::Tab);
             Step(3);
             s.button->gameObject().GetComponentInChildren<Text>()->color = Color{1, 0, 1, 1};
         }},
        {"toggle turned", [](Sample& s) { s.toggle->SetIsOn(true); }},
        {"slider value", [](Sample& s) { s.slider->SetValue(0.8f); }},
        {"mask added",
         [](Sample& s) {
             s.label->rectTransform()->SetSizeDelta({900, 50});
             s.panel->gameObject().AddComponent<RectMask2D>();
         }},
        {"picture swapped for a label",
         [](Sample& s) {
             GameObject& go = s.other->gameObject();
             DestroyImmediate(s.other);
             go.AddComponent<Text>()->text = "Swapped";
         }},
        {"canvas order", [](Sample& s) { s.top->GetComponent<Canvas>()->sortingOrder = -1; }},
        {"canvas off", [](Sample& s) { s.top->GetComponent<Canvas>()->SetEnabled(false); }},
        {"every canvas put away",
         [](Sample& s) {
             s.canvas->SetActive(false);
             s.top->SetActive(false);
         }},
        {"canvas made",
         [](Sample&) {
             Box(&UiBuilder::MakeCanvas("Late", 2)->transform(), "late",
                 Place::Fill(300, 300, 300, 300));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(1280, 720);
        Sample s = Build();
        Step(3);
        const std::vector<Quad2D> before = Draw2D::Quads();
        c.change(s);
        // Drawn straight away: a frame's pointer handling lays out on its own and could hide
        // a change the drawing missed.
        Ui().LayoutAndDraw();
        const std::vector<Quad2D> after = Draw2D::Quads();
        EXPECT_FALSE(SameList(before, after)) << "the change does not show";
        EXPECT_TRUE(SameList(after, DrawnFromNothing()));
        // Settled again: quiet frames keep what they have, and it is still right.
        Step(3);
        uint64_t drawn = Ui().canvasesDrawn();
        Step(3);
        EXPECT_EQ(Ui().canvasesDrawn(), drawn) << "quiet frames still draw afresh";
        const std::vector<Quad2D> settled = Draw2D::Quads();
        EXPECT_TRUE(SameList(settled, DrawnFromNothing()));
        for (Canvas* canvas : std::vector<Canvas*>(Canvas::Live())) Destroy(&canvas->gameObject());
        Input::InjectMouseMove({-100, -100});
        EventSystem::current()->SetSelectedGameObject(nullptr);
        Step();
    }
}

TEST_F(DrawListReuseTest, QuietFramesDrawNothingAfreshAndOnlyTheChangedCanvasIsDrawn) {
    Sample s = Build();
    Step(3);
    const uint64_t settled = Ui().canvasesDrawn();
    const std::vector<Quad2D> before = Draw2D::Quads();
    Step(10);
    EXPECT_EQ(Ui().canvasesDrawn(), settled);
    EXPECT_TRUE(SameList(Draw2D::Quads(), before));

    // The same value again is no change.
    s.label->text = "Score 10";
    s.panel->color = s.panel->color;
    s.other->rectTransform()->SetSizeDelta(s.other->rectTransform()->sizeDelta());
    Step();
    EXPECT_EQ(Ui().canvasesDrawn(), settled);

    // A new colour on the top canvas draws that picture again in its kept place, and nothing
    // else.
    const uint64_t looks = Ui().looksRedrawn();
    s.badge->color = Color{0.1f, 0.9f, 0.1f, 1};
    Step();
    EXPECT_EQ(Ui().canvasesDrawn(), settled);
    EXPECT_EQ(Ui().looksRedrawn(), looks + 1);
    Step(3);
    EXPECT_EQ(Ui().looksRedrawn(), looks + 1) << "the watch did not take the new look";
    const std::vector<Quad2D> recoloured = Draw2D::Quads();
    EXPECT_TRUE(SameList(recoloured, DrawnFromNothing()));
    Step(3);
    // A new size lays the top canvas out afresh, once for the change and once to see that its
    // layout settled; the other keeps its quads.
    const uint64_t resettled = Ui().canvasesDrawn();
    s.badge->rectTransform()->SetSizeDelta({90, 90});
    Step(5);
    EXPECT_EQ(Ui().canvasesDrawn(), resettled + 2);
}

// A label written every frame (a timer) is drawn again alone each frame; with a picture moved
// every frame too, the canvas is busy and drawn afresh without watching for a while. Either
// way every frame must show the label as it is, and once things rest the canvas is kept again.
TEST_F(DrawListReuseTest, ACanvasChangingEveryFrameShowsEachFrameAndRestsAfterwards) {
    for (bool moving : {false, true}) {
        SCOPED_TRACE(moving ? "label and picture" : "label");
        Sample s = Build();
        Step(3);
        // A quad a glyph, spaces aside.
        auto glyphs = [](const std::string& t) {
            return static_cast<size_t>(
                std::count_if(t.begin(), t.end(), [](char ch) { return ch != ' '; }));
        };
        const size_t others = Draw2D::Quads().size() - glyphs(s.label->text);
        const uint64_t drawnBefore = Ui().canvasesDrawn();
        const char* texts[] = {"1", "22", "333", "4444"};
        for (int frame = 0; frame < 80; ++frame) {
            SCOPED_TRACE(frame);
            const std::string text = texts[frame % 4];
            s.label->text = text;
            if (moving) s.other->rectTransform()->SetAnchoredPosition({frame * 2.0f, 100});
            Step();
            ASSERT_EQ(Draw2D::Quads().size(), others + glyphs(text));
            if (moving) {
                Vector2 corner = s.other->rectTransform()->worldCorners()[0];
                ASSERT_TRUE(std::any_of(Draw2D::Quads().begin(), Draw2D::Quads().end(),
                                        [&](const Quad2D& q) { return q.corners[0] == corner; }));
            }
        }
        if (!moving) {
            EXPECT_EQ(Ui().canvasesDrawn(), drawnBefore) << "a label alone lays out";
        }
        // Half a second is the longest it goes on unwatched.
        Step(40);
        const uint64_t drawn = Ui().canvasesDrawn();
        Step(5);
        EXPECT_EQ(Ui().canvasesDrawn(), drawn);
        const std::vector<Quad2D> rested = Draw2D::Quads();
        EXPECT_TRUE(SameList(rested, DrawnFromNothing()));
        for (Canvas* canvas : std::vector<Canvas*>(Canvas::Live())) Destroy(&canvas->gameObject());
        Step();
    }
}

// Text of one canvas can grow the shared glyph atlas or make it start over; the kept text of
// every other canvas points at places in the old texture and must be drawn afresh too. (The
// atlas keeps its size across tests: run alone this grows it, after other tests it may fill.)
TEST_F(DrawListReuseTest, AGlyphAtlasMovedByOneCanvasRedrawsTheTextOfQuietOnes) {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    atlas.Reset();
    GameObject* quiet = UiBuilder::MakeCanvas("Quiet", 0);
    UiBuilder::MakeText(&quiet->transform(), "kept", Place::At({0, 1}, {200, -50}, {400, 60}),
                        "Kept words");
    GameObject* busy = UiBuilder::MakeCanvas("Busy", 1);
    Step(3);
    const int width = atlas.width(), height = atlas.height();
    const uint64_t generation = atlas.generation();
    for (int size = 40; size <= 160; size += 40)
        UiBuilder::MakeText(&busy->transform(), "big" + std::to_string(size),
                            Place::At({0.5f, 0.5f}, {}, {1200, 200}),
                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", size);
    Step();
    ASSERT_TRUE(atlas.width() != width || atlas.height() != height ||
                atlas.generation() != generation)
        << "the test needs text that outgrows the atlas";
    const std::vector<Quad2D> kept = Draw2D::Quads();
    EXPECT_TRUE(SameList(kept, DrawnFromNothing()));
}

// Layout that takes two passes to settle: a slider whose fill is an element drawn before the
// slider moves it after the walk placed it. Drawing every frame showed it in place a frame
// later; keeping the first redraw would leave it where it was for good.
TEST_F(DrawListReuseTest, LayoutThatSettlesOnASecondPassIsDrawnSettled) {
    Sample s = Build();
    RectTransform* fill = s.other->rectTransform();
    s.other->transform().SetAsFirstSibling();
    fill->SetAnchors({0, 0}, {0.3f, 1});
    s.slider->fillRect = fill;
    Step(3);
    // The colour makes the canvas draw afresh; the turned slider moves its fill on the way.
    s.other->color = Color{0.4f, 0.4f, 0.9f, 1};
    s.slider->direction = Slider::Direction::RightToLeft;
    Step(3);
    EXPECT_EQ(fill->anchorMin().x, 0.7f);
    const std::vector<Quad2D> settled = Draw2D::Quads();
    EXPECT_TRUE(SameList(settled, DrawnFromNothing()));
}

// The pointer asks what is under it every frame; while nothing changed since the last drawing
// the kept places answer. Right after a change (no frame in between) they must not: each hit
// test is held against a walk of the canvases over a grid of points.
TEST_F(DrawListReuseTest, HitTestsAnswerAsAWalkOfTheCanvasesDoes) {
    struct Case {
        const char* name;
        std::function<void(Sample&)> change;
    };
    const Case cases[] = {
        {"nothing", [](Sample&) {}},
        {"moved",
         [](Sample& s) {
             s.other->rectTransform()->SetAnchoredPosition({600, 300});
         }},
        {"moved by its transform",
         [](Sample& s) {
             s.button->transform().SetLocalPosition({-100, -100, 0});
         }},
        {"deactivated", [](Sample& s) { s.panel->gameObject().SetActive(false); }},
        {"not a target", [](Sample& s) { s.panel->raycastTarget = false; }},
        {"group lets the pointer through", [](Sample& s) { s.group->blocksRaycasts = false; }},
        {"destroyed now", [](Sample& s) { DestroyImmediate(&s.badge->gameObject()); }},
        {"new parent",
         [](Sample& s) { s.badge->transform().SetParent(&s.panel->transform(), false); }},
        {"picture added",
         [](Sample& s) { Box(&s.canvas->transform(), "late", Place::Fill(100, 100, 100, 100)); }},
        {"screen size", [](Sample&) { SetScreen(960, 720); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(1280, 720);
        Sample s = Build();
        Step(3);
        c.change(s);
        int wrong = 0;
        for (float y = 10; y < 720; y += 35)
            for (float x = 10; x < 1280; x += 35) {
                std::vector<GameObject*> kept = EventSystem::RaycastAll({x, y});
                if (kept != UiTraversal::RaycastAll({x, y}, false)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "points answered otherwise than by a walk";
        for (Canvas* canvas : std::vector<Canvas*>(Canvas::Live())) Destroy(&canvas->gameObject());
        Step();
    }
}

// Something else emptying the draw list (a fresh run) does not leave the interface missing
// until it next changes.
TEST_F(DrawListReuseTest, AnEmptiedDrawListIsFilledAgainFromTheKeptQuads) {
    Build();
    Step(3);
    const std::vector<Quad2D> before = Draw2D::Quads();
    ASSERT_FALSE(before.empty());
    const uint64_t drawn = Ui().canvasesDrawn();
    Draw2D::Clear();
    Step();
    EXPECT_TRUE(SameList(Draw2D::Quads(), before));
    EXPECT_EQ(Ui().canvasesDrawn(), drawn);
}

}  // namespace
}  // namespace by
