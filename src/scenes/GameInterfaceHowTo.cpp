#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/GameInterfaceParts.h"
#include "shell/ShellText.h"
#include "ui/ManageUI.h"

namespace by::game_ui {

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

const Lines kKeyboard = {
    {"W A S D", "Walk"},
    {"Space", "Jump"},
    {"R / F", "Fly up / down"},
    {"M", "Mouse look on / off"},
    {"Left / right click", "Break / place"},
    {"Middle click", "Pick the aimed block"},
    {"1 - 6, wheel", "Choose a bar slot"},
    {"Ctrl+Z / Ctrl+Y", "Undo / redo"},
    {"Keypad 0 / 2 4 6 8", "Box corner, nudge it"},
    {"Escape", "Back, or leave the game"},
};

// The on-screen controls by what they show.
const Lines kTouch = {
    {"Arrows", "Walk"},
    {"Drag", "Look around"},
    {"Jump / Fly", "Jump, or fly"},
    {"Up / Down", "Rise and sink in flight"},
    {"Tap a bar block", "Place it at the cross"},
    {"Break / Turn", "The aimed block"},
    {"Corner", "Two corners, then a block"},
    {"Blocks", "Drag blocks to the bar"},
    {"Pencil", "Builder mode (mouse aims)"},
    {"Arrows left", "Move the arrows across"},
};

constexpr Vector2 kDialog{1180.0f, 610.0f};
constexpr float kRow = 36.0f;
constexpr float kKeyWidth = 230.0f;

void Column(Transform* dialog, const std::string& heading, const Lines& lines, float x,
            float width) {
    RectTransform* col = UiBuilder::MakeElement(
        dialog, heading, Place::At({0.5f, 1}, {x, -78}, {width, kRow * (lines.size() + 1.0f)}));
    Transform* t = &col->transform();
    UiBuilder::MakeText(t, "heading", Place::Band(1, kRow), heading, Style::kFontButton,
                        TextAnchor::MiddleLeft, Style::kTextMuted)
        ->fontStyle = FontStyle::Bold;
    float y = -kRow;
    for (const auto& [key, action] : lines) {
        Text* k = UiBuilder::MakeText(t, "key", Place::At({0, 1}, {0, y}, {kKeyWidth, kRow}),
                                      ShellText::Get(key), Style::kFontSmall,
                                      TextAnchor::MiddleLeft, Style::kAccent);
        k->fontStyle = FontStyle::Bold;
        UiBuilder::MakeText(
            t, "action", Place::At({0, 1}, {kKeyWidth, y}, {width - kKeyWidth, kRow}),
            ShellText::Get(action), Style::kFontSmall, TextAnchor::MiddleLeft, Style::kText);
        y -= kRow;
    }
}

}  // namespace

Transform* BuildHowToPanel(Transform* canvas, const Wiring& w) {
    RectTransform* panel = UiBuilder::MakeElement(canvas, "pnl_howto", Place::Fill());
    RectTransform* dialog = MakeDialog(&panel->transform(), kDialog, ShellText::Get("How to play"));
    Transform* d = &dialog->transform();
    float width = (kDialog.x - 3 * Style::kPadding * 2) / 2;
    float dx = (width + Style::kPadding * 2) * 0.5f;
    Column(d, ShellText::Get("Keyboard and mouse"), kKeyboard, -dx, width);
    Column(d, ShellText::Get("Touch screen"), kTouch, dx, width);
    UiBuilder::MakeText(
        d, "goal",
        Place::At({0.5f, 0}, {0, Style::kButtonHeight + Style::kPadding * 1.5f},
                  {kDialog.x - 4 * Style::kPadding, 34}),
        ShellText::Get("Start a new world from the title, then explore it and build with the "
                       "blocks of the bar."),
        Style::kFontSmall, TextAnchor::MiddleCenter, Style::kTextMuted);
    Transform* row = MakeDialogButtons(dialog, kSingleButton);
    ManageUI* ui = w.ui;
    AddDialogButton(row, "btn_howto_back", ShellText::Get("Back"), Style::kPrimary)
        ->onClick.AddListener([ui] { ui->SetPrevPanel(); });
    return &panel->transform();
}

}  // namespace by::game_ui
