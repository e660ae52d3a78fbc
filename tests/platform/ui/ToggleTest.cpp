#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/UiTest.h"

namespace by {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ToggleTest : public test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::MakeCanvas("Canvas");
    }
    void Tap(Vector2 p) {
        FingerDown(0, p);
        FingerUp(0, p);
    }
    // Tapped in the middle of its row.
    void Tap(const Toggle* t) {
        Tap(t->gameObject().GetComponent<RectTransform>()->screenRect().center());
    }
    // Whether a picture was drawn visibly in the last frame: a quad of its texture and colour
    // at its lower-left corner.
    static bool Shown(const Graphic* g) {
        const Image* img = dynamic_cast<const Image*>(g);
        Rect r = g->rectTransform()->screenRect();
        for (const Quad2D& q : Draw2D::Quads()) {
            bool same = q.texture == img->texture && q.color.r == img->color.r &&
                        q.color.g == img->color.g && q.color.b == img->color.b;
            if (same && q.color.a > 0 && q.corners[0] == r.min()) return true;
        }
        return false;
    }
    // Listens to a toggle as "name:on" / "name:off".
    void Listen(Toggle* t) {
        std::string name = t->gameObject().name();
        t->onValueChanged.AddListener(
            [this, name](bool on) { heard.push_back(name + (on ? ":on" : ":off")); });
    }
    GameObject* canvas = nullptr;
    std::vector<std::string> heard;
};

TEST_F(ToggleTest, ATapFlipsItAndTheMarkShowsOnlyWhileOn) {
    Toggle* t = UiBuilder::MakeToggle(&canvas->transform(), "shadows",
                                      Place::At({0, 0}, {100, 100}, {300, 64}), "Shadows");
    Listen(t);
    Step();
    EXPECT_FALSE(Shown(t->graphic));
    Tap({350, 132});  // on the label: the whole row takes it
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(Shown(t->graphic));
    Tap(t);
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(Shown(t->graphic));
    EXPECT_THAT(heard, ElementsAre("shadows:on", "shadows:off"));

    // Set by code: told or not; a drag across it is no tap; a disabled one does not flip.
    heard.clear();
    t->SetIsOnWithoutNotify(true);
    t->SetIsOn(true);  // no change, nothing heard
    t->SetIsOn(false);
    FingerDown(0, {120, 132});
    FingerMove(0, {300, 132});
    FingerUp(0, {300, 132});
    t->interactable = false;
    Tap(t);
    EXPECT_FALSE(t->isOn());
    EXPECT_THAT(heard, ElementsAre("shadows:off"));
}

TEST_F(ToggleTest, ASwitchShowsItsKnobAtTheSideOfItsState) {
    Toggle* s = UiBuilder::MakeSwitch(&canvas->transform(), "mirror",
                                      Place::At({0, 0}, {100, 100}, Style::kSwitchSize), true);
    Step();
    auto* knobOn = s->transform().Find("Track/On/Knob On")->gameObject().GetComponent<Image>();
    ASSERT_NE(knobOn, nullptr);
    Rect track = s->targetGraphic->rectTransform()->screenRect();
    EXPECT_TRUE(Shown(s->graphic));
    EXPECT_TRUE(Shown(knobOn));
    EXPECT_FALSE(Shown(s->offGraphic));
    EXPECT_GT(knobOn->rectTransform()->screenRect().center().x, track.center().x);
    Tap(s);
    EXPECT_FALSE(s->isOn());
    EXPECT_FALSE(Shown(s->graphic));
    EXPECT_FALSE(Shown(knobOn));  // hidden with the lit track it sits on
    EXPECT_TRUE(Shown(s->offGraphic));
    EXPECT_LT(s->offGraphic->rectTransform()->screenRect().center().x, track.center().x);
}

// Three radio buttons in a row holding the group.
class RadioTest : public ToggleTest {
  protected:
    void SetUp() override {
        ToggleTest::SetUp();
        row = UiBuilder::MakeRow(&canvas->transform(), "quality",
                                 Place::At({0, 0}, {100, 100}, {900, 64}))
                  ->gameObject()
                  .AddComponent<ToggleGroup>();
        for (const char* name : {"low", "mid", "high"}) {
            Toggle* t = UiBuilder::MakeToggle(&row->transform(), name,
                                              Place::At({0, 0}, {}, {280, 64}), name);
            t->SetGroup(row);
            Listen(t);
            toggles.push_back(t);
        }
    }
    std::vector<bool> States() const {
        std::vector<bool> v;
        for (const Toggle* t : toggles) v.push_back(t->isOn());
        return v;
    }
    ToggleGroup* row = nullptr;
    std::vector<Toggle*> toggles;
};

TEST_F(RadioTest, OneIsOnAndTurningAnotherOnTurnsItOff) {
    Step();  // the group starts with none on: its first goes on
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    heard.clear();
    Tap(toggles[2]);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_THAT(heard, ElementsAre("low:off", "high:on"));
    EXPECT_EQ(row->ActiveToggle(), toggles[2]);
    // The one that is on stays on when pressed again or turned off by code.
    heard.clear();
    Tap(toggles[2]);
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_THAT(heard, IsEmpty());
    // Set by code while the panel is hidden: the rule still holds.
    row->gameObject().SetActive(false);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    row->gameObject().SetActive(true);

    // Allowed to switch off: pressing the one that is on leaves none on.
    row->allowSwitchOff = true;
    Tap(toggles[1]);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(row->AnyTogglesOn());
    row->allowSwitchOff = false;
    toggles[0]->SetIsOn(true);
    row->SetAllTogglesOff();  // game code's reset works whatever the rule
    EXPECT_FALSE(row->AnyTogglesOn());
}

TEST_F(RadioTest, JoiningAndLeavingTheGroup) {
    Step();
    // A toggle that joins while on turns the one that was on off.
    Toggle* extra = UiBuilder::MakeToggle(&canvas->transform(), "ultra",
                                          Place::At({0, 0}, {100, 300}, {280, 64}), "ultra", true);
    heard.clear();
    extra->SetGroup(row);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_THAT(heard, ElementsAre("low:off"));
    // Out of the group it is on its own again.
    extra->SetGroup(nullptr);
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(extra->isOn());
    // A toggle that goes leaves the group; a group that goes leaves its toggles alone.
    DestroyImmediate(&toggles[2]->gameObject());
    toggles.pop_back();
    EXPECT_EQ(row->toggles().size(), 2u);
    DestroyImmediate(row);
    EXPECT_EQ(toggles[0]->group(), nullptr);
    toggles[0]->SetIsOn(false);
    EXPECT_FALSE(toggles[0]->isOn());
}

TEST_F(RadioTest, ACopiedRowIsASetOfItsOwn) {
    Step();
    GameObject* copy = Instantiate(row->gameObject(), &canvas->transform());
    copy->GetComponent<RectTransform>()->SetAnchoredPosition({100, 400});
    Step();
    auto* copyGroup = copy->GetComponent<ToggleGroup>();
    ASSERT_NE(copyGroup, nullptr);
    ASSERT_EQ(copyGroup->toggles().size(), 3u);
    auto* copyHigh = copy->transform().Find("high")->gameObject().GetComponent<Toggle>();
    EXPECT_EQ(copyHigh->group(), copyGroup);
    EXPECT_TRUE(copyGroup->toggles()[0]->isOn());  // the value came along
    copyHigh->SetIsOn(true);
    EXPECT_FALSE(copyGroup->toggles()[0]->isOn());
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));  // the original keeps its own
    // The copy's mark is its own.
    Step();
    EXPECT_TRUE(
        Shown(copy->transform().Find("high/Box/Checkmark")->gameObject().GetComponent<Image>()));
    EXPECT_FALSE(Shown(toggles[2]->graphic));
}

}  // namespace
}  // namespace by
