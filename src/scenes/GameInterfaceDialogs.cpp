/*
 * Builds the full-screen panels that ask or tell the player something, plus the settings screen,
 * and holds the check and the steps behind starting an empty world. Each dialog builder puts a
 * panel under the canvas, a dialog with body text in it and a row of buttons, whose handlers call
 * ManageUI or GameCore on a click. Names such as "pnl_exit" are the strings the title's buttons
 * pass to SetPanel, so both sides must change together.
 */
#include "editing/ObjectManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/GameInterfaceParts.h"
#include "scenes/SettingsView.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"
#include "world/WorldChanges.h"

namespace by::game_ui {

namespace {

RectTransform* Panel(Transform* canvas, const std::string& name) {
    return UiBuilder::MakeElement(canvas, name, Place::Fill());
}

// The dialog's text between its title and its buttons.
Text* Body(RectTransform* dialog, const std::string& text, float top) {
    // The bottom inset, a button height plus two paddings, keeps the text off the button row. The
    // caller gives the top inset, since not every dialog has a title.
    Text* body = UiBuilder::MakeText(
        &dialog->transform(), "body",
        Place::Fill(Style::kPadding * 1.5f, Style::kButtonHeight + Style::kPadding * 2,
                    Style::kPadding * 1.5f, top),
        text, Style::kFontBody, TextAnchor::MiddleCenter, Style::kText);
    body->lineSpacing = 1.15f;
    return body;
}

constexpr float kBelowTitle = 76.0f;

}  // namespace

Transform* BuildExitPanel(Transform* canvas, const Wiring& w) {
    RectTransform* panel = Panel(canvas, "pnl_exit");
    RectTransform* dialog = MakeDialog(&panel->transform(), {680, 290}, "Leave Blockyard?");
    Body(dialog, "The game ends now. Your world is not saved.", kBelowTitle);
    Transform* row = MakeDialogButtons(dialog);
    // The handlers copy these pointers instead of capturing w, a reference that may be gone by the
    // time of a click. Both objects must outlive the buttons.
    GameCore* core = w.core;
    ManageUI* ui = w.ui;
    AddDialogButton(row, "btn_exit_no", "Stay", Style::kSecondary)->onClick.AddListener([ui] {
        ui->SetPrevPanel();
    });
    AddDialogButton(row, "btn_exit_yes", "Quit", Style::kDanger)->onClick.AddListener([core] {
        core->Quit();
    });
    return &panel->transform();
}

Transform* BuildMessagePanel(Transform* canvas, const Wiring& w, Text*& label) {
    RectTransform* panel = Panel(canvas, "pnl_message");
    RectTransform* dialog = MakeDialog(&panel->transform(), {640, 300}, "");
    // With an empty title the text can start higher than kBelowTitle. The label goes out through
    // the reference parameter, so the caller can fill in the text later.
    label = Body(dialog, "", Style::kPadding * 1.5f);
    label->gameObject().SetName("message");
    label->fontSize = Style::kFontButton;
    Transform* row = MakeDialogButtons(dialog, kSingleButton);
    ManageUI* ui = w.ui;
    AddDialogButton(row, "btn_message_ok", "OK", Style::kPrimary)->onClick.AddListener([ui] {
        ui->SetPrevPanel();
    });
    return &panel->transform();
}

Transform* BuildResetPanel(Transform* canvas, const Wiring& w) {
    RectTransform* panel = Panel(canvas, "pnl_reset");
    // Restarting needs the start-up scene; without it only the plain reset is offered.
    bool canRestart = SceneManager::HasScene("init");
    // The buttons share the dialog's width, so the third one, present only with canRestart, brings
    // 120 more units: 760 instead of 640.
    RectTransform* dialog =
        MakeDialog(&panel->transform(), {canRestart ? 760.0f : 640.0f, 310}, "Reset settings?");
    Body(dialog,
         "Shadows, steering side, best score and every other stored choice go back to their "
         "defaults.",
         kBelowTitle);
    Transform* row = MakeDialogButtons(dialog);
    GameCore* core = w.core;
    ManageUI* ui = w.ui;
    AddDialogButton(row, "btn_reset_no", "Cancel", Style::kSecondary)->onClick.AddListener([ui] {
        ui->SetPrevPanel();
    });
    AddDialogButton(row, "btn_reset_yes", "Reset", Style::kDanger)->onClick.AddListener([core, ui] {
        ui->SetPrevPanel();
        core->ResetPrefs();
    });
    // Unlike the other two, this handler does not go back a panel; it only calls DelPrefs.
    if (canRestart)
        AddDialogButton(row, "btn_reset_restart", "Reset and restart", Style::kDanger)
            ->onClick.AddListener([core] { core->DelPrefs(); });
    return &panel->transform();
}

bool WorldHasEdits() {
    // A null pointer here or below counts as no edits. Any log entry settles it; with an empty
    // log, two placed objects still give true.
    if (WorldChanges::log && !WorldChanges::log->empty()) return true;
    return ObjectManager::instance && ObjectManager::instance->CountPlaced() > 0;
}

// Asks nothing itself: a caller that may throw away a running world has to check WorldHasEdits
// first, as the title's button does.
void StartNewWorld(GameCore& core, ManageUI& ui) {
    core.StartEmpty();
    core.EnableBackToGameBtn();
    ui.SetPanel("pnl_running");
}

Transform* BuildNewWorldPanel(Transform* canvas, const Wiring& w) {
    RectTransform* panel = Panel(canvas, "pnl_new_world");
    RectTransform* dialog = MakeDialog(&panel->transform(), {700, 300}, "Start a new world?");
    Body(dialog, "Everything you built and placed in this world will be gone.", kBelowTitle);
    Transform* row = MakeDialogButtons(dialog);
    GameCore* core = w.core;
    ManageUI* ui = w.ui;
    AddDialogButton(row, "btn_new_world_no", "Keep building", Style::kSecondary)
        ->onClick.AddListener([ui] { ui->SetPrevPanel(); });
    // Confirming leads to the running panel, not back to the one before the question.
    AddDialogButton(row, "btn_new_world_yes", "New world", Style::kDanger)
        ->onClick.AddListener([core, ui] { StartNewWorld(*core, *ui); });
    return &panel->transform();
}

Transform* BuildSettingsPanel(Transform* canvas, const Wiring& w) {
    RectTransform* panel = Panel(canvas, "pnl_settings");
    ManageUI* ui = w.ui;
    BuildSettingsView(&panel->transform(), [ui] { ui->SetPrevPanel(); });
    return &panel->transform();
}

}  // namespace by::game_ui
