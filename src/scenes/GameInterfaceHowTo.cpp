/*
 * Builds the help panel: two lists of controls, a line about starting and saving, and a Back
 * button. The wide layout is made first, with the lists side by side. Its positions and sizes are
 * then recorded in a NarrowLayout next to a second set for a narrow canvas, where the lists are
 * stacked. The order matters, because the recording reads the wide values back from the finished
 * elements.
 */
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
#include "ui/NarrowLayout.h"

namespace by::game_ui {

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// Each pair is the control, then what it does. Both strings pass through ShellText::Get when the
// rows are built, so they are lookup keys as well as text.
const Lines kKeyboard = {
    {"W A S D", "Walk"},
    {"Space", "Jump; in water, swim up"},
    {"Shift, or W twice", "Sprint"},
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
    {"Jump / Fly", "Jump (swim up), or fly"},
    {"Forward twice", "Sprint"},
    {"Up / Down", "Rise and sink in flight"},
    {"Tap a bar block", "Place it at the cross"},
    {"Break / Turn", "The aimed block"},
    {"Corner", "Two corners, then a block"},
    {"Blocks", "Drag blocks to the bar"},
    {"Pencil", "Builder mode (mouse aims)"},
    {"Arrows left", "Move the arrows across"},
};

constexpr Vector2 kDialog{1180.0f, 610.0f};
constexpr float kRow = 33.0f;
constexpr float kKeyWidth = 230.0f;

RectTransform* Column(Transform* dialog, const std::string& heading, const Lines& lines, float x,
                      float width) {
    // The extra row is for the heading: 11 entries make 12 rows of 33, or 396 units. Starting 78
    // below the dialog's top, the list ends at 474 of 610, leaving 136 for the goal line and the
    // buttons.
    RectTransform* col = UiBuilder::MakeElement(
        dialog, heading, Place::At({0.5f, 1}, {x, -78}, {width, kRow * (lines.size() + 1.0f)}));
    Transform* t = &col->transform();
    UiBuilder::MakeText(t, "heading", Place::Band(1, kRow), heading, Style::kFontButton,
                        TextAnchor::MiddleLeft, Style::kTextMuted)
        ->fontStyle = FontStyle::Bold;
    // Offsets run downwards from the column's top: the first entry is at -33, just under the
    // heading, and the eleventh at -363.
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
    return col;
}

}  // namespace

Transform* BuildHowToPanel(Transform* canvas, const Wiring& w) {
    RectTransform* panel = UiBuilder::MakeElement(canvas, "pnl_howto", Place::Fill());
    RectTransform* dialog = MakeDialog(&panel->transform(), kDialog, ShellText::Get("How to play"));
    Transform* d = &dialog->transform();
    // Six paddings come off the width: two at each edge and two between the columns. Half a column
    // plus one padding is then the distance of each column's centre from the middle, hence -dx and
    // dx.
    float width = (kDialog.x - 3 * Style::kPadding * 2) / 2;
    float dx = (width + Style::kPadding * 2) * 0.5f;
    RectTransform* keys = Column(d, ShellText::Get("Keyboard and mouse"), kKeyboard, -dx, width);
    RectTransform* touch = Column(d, ShellText::Get("Touch screen"), kTouch, dx, width);
    Text* goal = UiBuilder::MakeText(
        d, "goal",
        Place::At({0.5f, 0}, {0, Style::kButtonHeight + Style::kPadding * 1.5f},
                  {kDialog.x - 4 * Style::kPadding, 34}),
        ShellText::Get("Start a world from the title and build with the blocks of the bar; F5 or "
                       "the disk button saves it, F9 loads it."),
        Style::kFontSmall, TextAnchor::MiddleCenter, Style::kTextMuted);

    // On a narrow canvas the two lists stand one above the other in a taller dialog.
    auto* arrange = panel->gameObject().AddComponent<NarrowLayout>();
    arrange->wide_width = kDialog.x + 2 * Style::kPadding;
    // One height stands for both lists because each has 11 entries. If their lengths come to
    // differ, the narrow sums below need both heights.
    const float columnHeight = keys->sizeDelta().y;
    // The height adds up to 78 above the lists, 2 * 396 for them, a padding between them and 150
    // for the goal line and buttons: 1020 plus a padding.
    const Vector2 narrowDialog{width + 4 * Style::kPadding,
                               78 + 2 * columnHeight + Style::kPadding + 150};
    // Takes the element's present position and size as its wide form, so call it only once those
    // are final.
    auto keep = [&](RectTransform* r, Vector2 narrowAt, Vector2 narrowSize) {
        arrange->parts.push_back({r, r->anchoredPosition(), r->sizeDelta(), narrowAt, narrowSize});
    };
    keep(dialog, dialog->anchoredPosition(), narrowDialog);
    // The shadow is resized along with the dialog, keeping the same difference in size from it as
    // in the wide layout. If no such child is found, it is skipped.
    if (Transform* shadow = dialog->transform().parent()->Find("Shadow"))
        if (auto* r = shadow->gameObject().GetComponent<RectTransform>())
            keep(r, r->anchoredPosition(), narrowDialog + (r->sizeDelta() - kDialog));
    keep(keys, {0, keys->anchoredPosition().y}, keys->sizeDelta());
    keep(touch, {0, touch->anchoredPosition().y - columnHeight - Style::kPadding},
         touch->sizeDelta());
    RectTransform* goalRect = goal->rectTransform();
    // The line gets less width here, so its box grows from 34 to 60 units high to give wrapped
    // text room.
    keep(goalRect, goalRect->anchoredPosition(), {narrowDialog.x - 2 * Style::kPadding, 60});
    Transform* row = MakeDialogButtons(dialog, kSingleButton);
    ManageUI* ui = w.ui;
    AddDialogButton(row, "btn_howto_back", ShellText::Get("Back"), Style::kPrimary)
        ->onClick.AddListener([ui] { ui->SetPrevPanel(); });
    return &panel->transform();
}

}  // namespace by::game_ui
