/*
 * Checks the small components that sit on labels and controls by stepping chosen frame times and
 * reading back text, colour and whether the object is still found. Each test puts its own object
 * and component on the bare canvas that SetUp makes. The frame times are picked so that their sums
 * meet the limits exactly, which makes the frame of each change predictable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/ui/GameUiTest.h"
#include "ui/CountFPS.h"
#include "ui/FadeTextAlpha.h"
#include "ui/HideSaveEdit.h"

namespace by {
namespace {

using test::UiEngineTest;

class LabelsTest : public UiEngineTest {
  protected:
    void SetUp() override {
        UiEngineTest::SetUp();
        canvas = UiBuilder::MakeCanvas("Canvas");
    }
    Text* Label(const std::string& name, const std::string& text) {
        return UiBuilder::MakeText(&canvas->transform(), name, Place::Fill(), text);
    }
    GameObject* canvas = nullptr;
};

// 1/64 s adds up exactly, so the window closes on a known frame.
constexpr float kFrame = 1.0f / 64.0f;

TEST_F(LabelsTest, TheFrameRateShowsTheFramesOfEachWindowOfJustOverASecond) {
    Text* label = Label("fps", "--");
    label->gameObject().AddComponent<CountFPS>();
    std::vector<std::pair<int, std::string>> writes;  // frame, text written
    // After 64 frames the sum is exactly 1 s, which is not yet over a second, so the write comes
    // on frame 65. Three such windows make 195 frames.
    for (int frame = 1; frame <= 65 * 3; ++frame) {
        Step(1, kFrame);
        if (label->text == "--") continue;
        writes.emplace_back(frame, label->text);
        label->text = "--";  // so that the next write shows
    }
    // 64 frames fill the second; the 65th writes and is not counted.
    std::vector<std::pair<int, std::string>> expect = {{65, "64"}, {130, "64"}, {195, "64"}};
    EXPECT_EQ(writes, expect);
}

TEST_F(LabelsTest, TheFrameRateCountsRealFramesWhileTheGameIsPausedOrSlowed) {
    // In scaled time 65 frames would add up to 0 s or about 0.01 s and never close a window, so
    // "64" must come from real time.
    for (float scale : {0.0f, 0.01f}) {
        SCOPED_TRACE(scale);
        Text* label = Label("fps", "--");
        label->gameObject().AddComponent<CountFPS>();
        Time::timeScale = scale;
        Step(65, kFrame);
        EXPECT_EQ(label->text, "64");
        Time::timeScale = 1.0f;
        // Removed so that the next round has only one label named "fps".
        DestroyImmediate(&label->gameObject());
    }
}

TEST_F(LabelsTest, TheSecondDisplayModeShowsSmoothedMillisecondsAndTheCurrentRate) {
    Text* label = Label("fps", "--");
    auto* counter = label->gameObject().AddComponent<CountFPS>();
    counter->SetEnabled(false);  // nothing calls it but this test
    Step(1, 0.02f);
    counter->Method1();
    EXPECT_EQ(label->text, "2.0 ms (50 fps)");  // a tenth of the way from 0 to 20 ms
    // Each call closes a tenth of the remaining gap to 20 ms, so after 200 calls what is left is
    // far below the one decimal shown.
    for (int i = 0; i < 200; ++i) counter->Method1();
    EXPECT_EQ(label->text, "20.0 ms (50 fps)");
    EXPECT_EQ(CountFPS::FormatMethod1(0.01666f, 1.0f / 60.0f), "16.7 ms (60 fps)");
    // A frame time of zero has to show 0 fps rather than the result of a division by zero.
    EXPECT_EQ(CountFPS::FormatMethod1(0.0f, 0.0f), "0.0 ms (0 fps)");
}

TEST_F(LabelsTest, AFadingLabelIsHalfGoneHalfwayAndRemovedTheFrameAfterItsTime) {
    Text* label = Label("message", "saved");
    // The starting alpha is below 1 on purpose: halfway it must be 0.8 * 0.5 = 0.4, while a fade
    // that ignored the starting value would give 0.5.
    label->color = {1, 0.5f, 0.25f, 0.8f};
    auto* fade = label->gameObject().AddComponent<FadeTextAlpha>();
    fade->fade_time = 2.0f;
    Step(4, 0.25f);  // 1 s
    EXPECT_FLOAT_EQ(label->color.a, 0.4f);
    EXPECT_EQ(label->color.r, 1.0f);  // only the alpha fades
    EXPECT_EQ(label->color.g, 0.5f);
    Step(4, 0.25f);  // 2 s: done, but not past it
    ASSERT_NE(GameObject::Find("message"), nullptr);
    EXPECT_FLOAT_EQ(label->color.a, 0.0f);
    // The time is now 2.25 s, the first frame past the fade time of 2 s.
    Step(1, 0.25f);
    EXPECT_EQ(GameObject::Find("message"), nullptr);
}

TEST_F(LabelsTest, AFadingLabelWithoutAFadeTimeGoesOnItsFirstFrame) {
    Text* label = Label("message", "saved");
    label->gameObject().AddComponent<FadeTextAlpha>();
    // No time passes in this frame, and the label must go all the same.
    Step(1, 0.0f);
    EXPECT_EQ(GameObject::Find("message"), nullptr);
}

TEST_F(LabelsTest, TheDeveloperSaveControlStaysOnlyInDevelopmentMode) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev);
        // The mode is set before the component is added, so it is in force from the component's
        // first moment.
        Application::SetEditor(dev);
        RectTransform* control =
            UiBuilder::MakeElement(&canvas->transform(), "btn_save_edit", Place::Fill());
        control->gameObject().AddComponent<HideSaveEdit>();
        Step();
        EXPECT_EQ(GameObject::Find("btn_save_edit") != nullptr, dev);
        // In the first round the control is no longer found by now; only the one that stays is
        // removed here.
        if (dev) DestroyImmediate(&control->gameObject());
    }
}

}  // namespace
}  // namespace by
