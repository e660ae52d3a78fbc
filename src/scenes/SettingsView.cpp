/*
 * Builds the settings screen from code: two columns of seven rows, each a slider, a switch or a
 * button that cycles through choices, with a close button below. A row reads its starting value
 * from GameSettings and writes each change straight back, so nothing waits for a confirmation. The
 * rows only store; ApplySettings watches the store's version and puts changes into effect.
 * Choosing a language tears the screen down and builds it again under the same parent. The popup
 * template wraps the same screen in a canvas of its own.
 */
#include "scenes/SettingsView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "player/MyInput.h"
#include "shell/GameSettings.h"
#include "shell/ShellText.h"

namespace by {

namespace {

using S = GameSettings;
using Setting = GameSettings::Setting;

// Two columns of 560 with 40 between them take 1160 of the 1200. Seven rows of 64 starting 84 down
// end at 532, leaving 108 for the close button; an eighth would leave only 44.
constexpr Vector2 kDialog{1200.0f, 640.0f};
constexpr float kRow = 64.0f;
constexpr float kColumn = 560.0f;
constexpr float kLabel = 230.0f;
constexpr float kValue = 84.0f;

std::string T(const std::string& english) {
    return ShellText::Get(english);
}

// One row: its label on the left; returns the room for the control on the right.
Transform* Row(Transform* column, int index, const std::string& label) {
    // The element is named after the English label while the text shown is translated, so its name
    // does not change with the language.
    RectTransform* row = UiBuilder::MakeElement(
        column, label, Place::At({0, 1}, {0, -index * kRow}, {kColumn, kRow}));
    Transform* t = &row->transform();
    UiBuilder::MakeText(t, "label", Place::At({0, 0.5f}, {0, 0}, {kLabel, kRow}), T(label),
                        Style::kFontBody, TextAnchor::MiddleLeft, Style::kText);
    return t;
}

// The listener captures s by reference, so s must outlive the row: pass one of GameSettings' own
// settings, not a temporary. AddSwitch and AddChoice need the same.
void AddSlider(Transform* column, int index, const std::string& label, const Setting& s,
               const std::string& unit) {
    Transform* row = Row(column, index, label);
    // The slider takes what the label and the value leave of the row: 560 - 230 - 84 = 246.
    Slider* slider = UiBuilder::MakeSlider(
        row, "slider",
        Place::At({0, 0.5f}, {kLabel, 0}, {kColumn - kLabel - kValue, Style::kSliderHeight}));
    slider->minValue = static_cast<float>(s.minValue);
    slider->maxValue = static_cast<float>(s.maxValue);
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(static_cast<float>(S::Get(s)));
    Text* value = UiBuilder::MakeText(row, "value", Place::At({1, 0.5f}, {0, 0}, {kValue, kRow}),
                                      std::to_string(S::Get(s)) + unit, Style::kFontBody,
                                      TextAnchor::MiddleRight, Style::kTextMuted);
    slider->onValueChanged.AddListener([&s, value, unit](float v) {
        // The cast cuts off the fraction, so the added half rounds a non-negative value to the
        // nearest whole: 69.9999 gives 70, not 69. The text then reads the store back, to show
        // what was kept.
        S::Set(s, static_cast<int>(v + 0.5f));
        value->text = std::to_string(S::Get(s)) + unit;
    });
}

void AddSwitch(Transform* column, int index, const std::string& label, const Setting& s) {
    Transform* row = Row(column, index, label);
    Toggle* toggle = UiBuilder::MakeSwitch(
        row, "switch", Place::At({1, 0.5f}, {0, 0}, Style::kSwitchSize), S::Get(s) != 0);
    toggle->onValueChanged.AddListener([&s](bool on) { S::Set(s, on ? 1 : 0); });
}

// A button that steps through the choices; values[i] is stored for names[i].
void AddChoice(Transform* column, int index, const std::string& label, const Setting& s,
               std::vector<std::pair<int, std::string>> choices, int current,
               std::function<void()> after = {}) {
    Transform* row = Row(column, index, label);
    // A current value that is not in the list leaves the first choice shown. The list must not be
    // empty, since an entry is read below and each step divides by the list's size.
    size_t at = 0;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].first == current) at = i;
    Button* button =
        UiBuilder::MakeButton(row, "choice", Place::At({1, 0.5f}, {0, 0}, {kColumn - kLabel, 56}),
                              T(choices[at].second), Icon::None, Style::kSecondary);
    Text* caption = button->gameObject().GetComponentInChildren<Text>();
    // Held through a pointer because the listener cannot change what it captured by value, and
    // copies of the listener must share one position.
    auto state = std::make_shared<size_t>(at);
    // A press wraps from the last choice to the first: with three, 0, 1, 2, 0. The callback comes
    // last because it may destroy this button, and by then the store holds the value a rebuilt
    // screen reads.
    button->onClick.AddListener([&s, choices, state, caption, after] {
        *state = (*state + 1) % choices.size();
        S::Set(s, choices[*state].first);
        if (caption) caption->text = T(choices[*state].second);
        if (after) after();
    });
}

// 1 is left and -1 right, as in the Arrows row. The running input wins; without one, or before it
// has started, the stored side is shown.
int CurrentSide() {
    // The mirror switch of the running game may have turned them since the store was read.
    if (MyInput::instance && MyInput::instance->started()) return MyInput::instance->side_modifier;
    return S::Get(S::kSteeringSide);
}

void Build(Transform* parent, std::function<void()> close) {
    RectTransform* root = UiBuilder::MakeElement(parent, "settings_view", Place::Fill());
    Transform* r = &root->transform();
    Image* dialog = UiBuilder::MakePopup(r, "popup", kDialog, T("Settings"));
    Transform* d = &dialog->transform();
    auto column = [d](const std::string& name, float x) {
        return &UiBuilder::MakeElement(d, name, Place::At({0.5f, 1}, {x, -84}, {kColumn, 7 * kRow}))
                    ->transform();
    };
    Transform* left = column("sound_and_view", -(kColumn * 0.5f + 20));
    Transform* right = column("display_and_controls", kColumn * 0.5f + 20);

    AddSlider(left, 0, "Music volume", S::kMusicVolume, " %");
    AddSlider(left, 1, "Sound volume", S::kSoundVolume, " %");
    AddSlider(left, 2, "Field of view", S::kFieldOfView, "°");
    AddSlider(left, 3, "View distance", S::kViewDistance, "");
    AddSlider(left, 4, "Look sensitivity", S::kLookSensitivity, " %");
    AddSwitch(left, 5, "Invert look", S::kInvertLook);
    AddSlider(left, 6, "Fly speed", S::kFlySpeed, "");

    AddChoice(right, 0, "Shadows", S::kShadows, {{0, "None"}, {1, "Hard"}, {2, "Soft"}},
              S::Get(S::kShadows));
    AddSwitch(right, 1, "Full screen", S::kFullScreen);
    AddSwitch(right, 2, "Vsync", S::kVsync);
    AddSwitch(right, 3, "Frame rate", S::kFrameRateLabel);
    // A new language shows at once: the screen is built again in it.
    AddChoice(right, 4, "Language", S::kLanguage,
              {{0, "System"}, {1, "English"}, {2, "Deutsch"}, {3, "Español"}}, S::Get(S::kLanguage),
              [parent, close, root] {
                  // Only this screen's root is destroyed. parent and close are captured by copy
                  // and handed to the new screen, whose rows read their values from the store
                  // again.
                  Destroy(&root->gameObject());
                  Build(parent, close);
              });
    AddChoice(right, 5, "Arrows", S::kSteeringSide, {{1, "Left"}, {-1, "Right"}}, CurrentSide());
    AddChoice(right, 6, "Look", S::kLookFollows,
              {{2, "Mouse follows"}, {1, "Follows pointer"}, {0, "Keeps turning"}},
              S::Get(S::kLookFollows));

    Transform* row =
        &UiBuilder::MakeRow(d, "buttons",
                            Place::At({0.5f, 0}, {0, Style::kPadding}, {280, Style::kButtonHeight}))
             ->transform();
    // The group sizes the button, which is why it is made with zero width below.
    auto* layout = row->gameObject().GetComponent<HorizontalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    UiBuilder::MakeButton(row, "btn_settings_close", Place::At({0, 0.5f}, {}, {0, 72}), T("Close"),
                          Icon::None, Style::kPrimary)
        ->onClick.AddListener([close] {
            // Kept even if the run ends without a clean quit.
            Prefs::Save();
            if (close) close();
        });
}

}  // namespace

void BuildSettingsView(Transform* parent, std::function<void()> close) {
    Build(parent, std::move(close));
}

Template MakeSettingsPopupTemplate() {
    return Template("CanvasSettings", [](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>()->sortingOrder = 50;
        auto* scaler = root.AddComponent<CanvasScaler>();
        scaler->referenceResolution = Style::kReferenceResolution;
        scaler->matchWidthOrHeight = Style::kMatchWidthOrHeight;
        // This is the canvas root, so closing removes the canvas along with the screen in it.
        GameObject* popup = &root;
        BuildSettingsView(&root.transform(), [popup] { Destroy(popup); });
    });
}

}  // namespace by
