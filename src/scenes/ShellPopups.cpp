/*
 * Builds the shell's four popups in code: exit, confirm, rating and how to play. Each template
 * fills the root it is given in the same way: a canvas over the screen, a dialog, a component that
 * carries out the choice, and a row of buttons whose listeners call that component. The component
 * sits on the root above the buttons, so the pointer their listeners hold belongs to the same
 * popup. The confirm popup is built without its question; ConfirmPopup fills in the caption and
 * the action once it has made one.
 */
#include "scenes/ShellPopups.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "shell/ConfirmManager.h"
#include "shell/ExitManager.h"
#include "shell/HowToPlay.h"
#include "shell/RateManager.h"
#include "shell/ShellText.h"

namespace by {

namespace {

// Over every screen and over the other shell canvases.
constexpr int kPopupOrder = 50;

// Uses the same scaling as the settings popup, so the dialog sizes below are in units of the
// reference resolution, not in screen pixels.
Transform* MakeCanvasRoot(GameObject& root, int order = kPopupOrder) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>()->sortingOrder = order;
    auto* scaler = root.AddComponent<CanvasScaler>();
    scaler->referenceResolution = Style::kReferenceResolution;
    scaler->matchWidthOrHeight = Style::kMatchWidthOrHeight;
    return &root.transform();
}

Text* Body(Transform* dialog, const std::string& text) {
    // The second inset keeps the text clear of the buttons: they stand one padding above the
    // bottom edge and are one button height tall, and another padding separates the two.
    Text* body = UiBuilder::MakeText(
        dialog, "body",
        Place::Fill(Style::kPadding * 1.5f, Style::kButtonHeight + Style::kPadding * 2,
                    Style::kPadding * 1.5f, 76),
        text, Style::kFontBody, TextAnchor::MiddleCenter, Style::kText);
    body->lineSpacing = 1.15f;
    return body;
}

// A row along the bottom of a dialog of this width; its buttons share the row equally.
Transform* ButtonRow(Transform* dialog, float dialogWidth) {
    // For side margins of one padding, dialogWidth has to repeat the width given to MakePopup; a
    // smaller one gives a narrower row, still centred.
    auto* row =
        UiBuilder::MakeRow(dialog, "buttons",
                           Place::At({0.5f, 0.0f}, {0, Style::kPadding},
                                     {dialogWidth - 2 * Style::kPadding, Style::kButtonHeight}));
    row->childControlWidth = true;
    row->childControlHeight = true;
    return &row->transform();
}

Button* RowButton(Transform* row, const std::string& name, const std::string& english,
                  Color color) {
    // The zero width is replaced by the button's share of the row.
    return UiBuilder::MakeButton(row, name, Place::At({0.5f, 0.5f}, {}, {0, Style::kButtonHeight}),
                                 ShellText::Get(english), Icon::None, color);
}

}  // namespace

Template MakeExitPopupTemplate() {
    return Template("CanvasExit", [](GameObject& root) {
        Transform* t = MakeCanvasRoot(root);
        Image* dialog =
            UiBuilder::MakePopup(t, "popup", {680, 290}, ShellText::Get("Leave Blockyard?"));
        Transform* d = &dialog->transform();
        Body(d, ShellText::Get("Your settings are kept for the next time."));
        auto* manager = root.AddComponent<ExitManager>();
        Transform* row = ButtonRow(d, 680);
        RowButton(row, "btn_stay", "Stay", Style::kSecondary)->onClick.AddListener([manager] {
            manager->Back();
        });
        RowButton(row, "btn_quit", "Quit", Style::kDanger)->onClick.AddListener([manager] {
            manager->ExitApp();
        });
    });
}

Template MakeConfirmPopupTemplate() {
    return Template("CanvasConfirm", [](GameObject& root) {
        // One above the others, 51 to their 50, so a question asked from another popup is drawn
        // over it.
        Transform* t = MakeCanvasRoot(root, kPopupOrder + 1);
        Image* dialog = UiBuilder::MakePopup(t, "popup", {600, 260}, "");
        Transform* d = &dialog->transform();
        auto* manager = root.AddComponent<ConfirmManager>();
        // The caption and both buttons are stored on the manager because ConfirmPopup reaches them
        // through it.
        manager->caption = UiBuilder::MakeText(
            d, "caption", Place::Fill(Style::kPadding, 110, Style::kPadding, 20), "",
            Style::kFontTitle * 0.8f, TextAnchor::MiddleCenter);
        manager->caption->fontStyle = FontStyle::Bold;
        Transform* row = ButtonRow(d, 600);
        manager->btnNo = RowButton(row, "btn_no", "No", Style::kSecondary);
        manager->btnNo->onClick.AddListener([manager] { manager->Cancel(); });
        manager->btnYes = RowButton(row, "btn_yes", "Yes", Style::kPrimary);
        // This listener is added before ConfirmPopup adds the caller's action to the same button,
        // so the popup closes and time runs again before that action starts.
        manager->btnYes->onClick.AddListener([manager] { manager->Confirm(); });
    });
}

Template MakeRatePopupTemplate() {
    return Template("CanvasRate", [](GameObject& root) {
        Transform* t = MakeCanvasRoot(root);
        Image* dialog =
            UiBuilder::MakePopup(t, "popup", {820, 320}, ShellText::Get("Enjoying Blockyard?"));
        Transform* d = &dialog->transform();
        Body(d, ShellText::Get("A rating in the store helps other builders find the game."));
        auto* manager = root.AddComponent<RateManager>();
        Transform* row = ButtonRow(d, 820);
        RowButton(row, "btn_rate_no", "No, thanks", Style::kSecondary)
            ->onClick.AddListener([manager] { manager->No(); });
        RowButton(row, "btn_rate_later", "Later", Style::kSecondary)
            ->onClick.AddListener([manager] { manager->Later(); });
        RowButton(row, "btn_rate_now", "Rate now", Style::kSuccess)->onClick.AddListener([manager] {
            manager->Rate();
        });
    });
}

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// Pairs of key and action, shown in this order. The strings are English and are looked up in
// Column when the popup is built, so the lists themselves do not depend on the language.
const Lines kWorld = {
    {"W A S D", "Walk"},
    {"Space", "Jump"},
    {"R / F", "Fly up / down"},
    {"M", "Mouse look on / off"},
    {"Left / right click", "Break / place"},
    {"1 - 6, wheel", "Choose a bar slot"},
    {"Ctrl+Z / Ctrl+Y", "Undo / redo"},
    {"Escape", "Back, or quit"},
};

const Lines kBuilder = {
    {"Pencil", "Builder mode"},
    {"Mouse", "Aims further"},
    {"1 - 6", "Build the bar's block"},
    {"Backspace", "Break"},
    {"Right Shift", "Turn"},
    {"Keypad 0", "Box corner"},
    {"Keypad 2 4 6 8", "Nudge the corner"},
};

const Lines kArcade = {
    {"W A S D", "Drive the bulldozer"},  {"Push rocks", "Off the platform"},
    {"n rocks at once", "n x n points"}, {"Too many rocks", "Game over"},
    {"Escape", "Back to the menu"},
};

constexpr float kRow = 36.0f;
constexpr float kKeyWidth = 186.0f;

// Places one list, with x as the offset from the dialog's middle. The heading takes the first row
// and the entries follow 36 apart: of eight, the first starts at -36 and the last at -288, and the
// column is 36 x 9 = 324 high.
void Column(Transform* dialog, const std::string& heading, const Lines& lines, float x) {
    constexpr float kWidth = 392.0f;
    RectTransform* col = UiBuilder::MakeElement(
        dialog, heading, Place::At({0.5f, 1}, {x, -78}, {kWidth, kRow * (lines.size() + 1.0f)}));
    Transform* t = &col->transform();
    UiBuilder::MakeText(t, "heading", Place::Band(1, kRow), ShellText::Get(heading),
                        Style::kFontButton, TextAnchor::MiddleLeft, Style::kAccent)
        ->fontStyle = FontStyle::Bold;
    float y = -kRow;
    for (const auto& [key, action] : lines) {
        Text* k = UiBuilder::MakeText(t, "key", Place::At({0, 1}, {0, y}, {kKeyWidth, kRow}),
                                      ShellText::Get(key), Style::kFontSmall,
                                      TextAnchor::MiddleLeft, Style::kText);
        k->fontStyle = FontStyle::Bold;
        // The action takes what the key leaves of the column: 392 - 186 = 206.
        UiBuilder::MakeText(
            t, "action", Place::At({0, 1}, {kKeyWidth, y}, {kWidth - kKeyWidth, kRow}),
            ShellText::Get(action), Style::kFontSmall, TextAnchor::MiddleLeft, Style::kTextMuted);
        y -= kRow;
    }
}

}  // namespace

Template MakeHowToPlayTemplate() {
    return Template("CanvasHowToPlay", [](GameObject& root) {
        Transform* t = MakeCanvasRoot(root);
        Image* dialog =
            UiBuilder::MakePopup(t, "popup", {1250, 560}, ShellText::Get("How to play"));
        Transform* d = &dialog->transform();
        // Columns 392 wide set 408 apart leave gaps of 16 and together take 1208 of the dialog's
        // 1250. The longest list, eight lines under a heading, starts 78 down and ends at 402 of
        // 560, which leaves room for the button.
        Column(d, "World", kWorld, -408);
        Column(d, "Builder", kBuilder, 0);
        Column(d, "Arcade", kArcade, 408);
        auto* closer = root.AddComponent<HowToPlay>();
        // ButtonRow takes off two paddings, so adding them here gives a row of exactly 280; with
        // the dialog's own width the single button would stretch across all of it.
        Transform* row = ButtonRow(d, 280 + 2 * Style::kPadding);
        RowButton(row, "btn_close", "Close", Style::kPrimary)->onClick.AddListener([closer] {
            closer->ClosePopup();
        });
    });
}

}  // namespace by
