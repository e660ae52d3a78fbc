/*
 * Builds the model import dialog and the title's button that opens it. The panel only lays out a
 * hint, a scroll view and a Cancel button; a ModelImportList component on it receives the hint and
 * the scroll content to work with. The button reaches the panel by the name "pnl_import", which
 * must match in both builders.
 */
#include "persistence/ModelImportList.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/GameInterfaceParts.h"
#include "ui/ManageUI.h"

namespace by::game_ui {

namespace {
constexpr Vector2 kDialog{760.0f, 600.0f};
constexpr float kHintHeight = 64.0f;
constexpr float kBelowTitle = 76.0f;
}  // namespace

// Here y is measured from the middle of the title panel. The object is returned so that the title
// can show it only while a world runs and move it on a narrow canvas.
GameObject* BuildImportButton(Transform* title_panel, const Wiring& w, float y) {
    ManageUI* ui = w.ui;
    Button* b = UiBuilder::MakeButton(title_panel, "btn_import_model",
                                      Place::At({0.5f, 0.5f}, {0, y}, {400, Style::kButtonHeight}),
                                      "Import model", Icon::Load, Style::kSecondary);
    b->onClick.AddListener([ui] { ui->SetPanel("pnl_import"); });
    return &b->gameObject();
}

Transform* BuildImportPanel(Transform* canvas, const Wiring& w) {
    RectTransform* panel = UiBuilder::MakeElement(canvas, "pnl_import", Place::Fill());
    RectTransform* dialog = MakeDialog(&panel->transform(), kDialog, "Import model");
    Transform* d = &dialog->transform();
    const float inner = kDialog.x - 2 * Style::kPadding;
    Text* hint = UiBuilder::MakeText(
        d, "hint", Place::At({0.5f, 1}, {0, -kBelowTitle}, {inner, kHintHeight}), "",
        Style::kFontSmall, TextAnchor::MiddleCenter, Style::kTextMuted);
    // The top inset clears the title and the hint: 76 + 64 = 140 units, plus half a padding.
    ScrollRect* scroll = UiBuilder::MakeScrollView(
        d, "model_files",
        Place::Fill(Style::kPadding, Style::kButtonHeight + Style::kPadding * 2, Style::kPadding,
                    kBelowTitle + kHintHeight + Style::kPadding * 0.5f));
    // The fields are set after AddComponent returns, so the component cannot count on them while
    // it is being constructed.
    auto* list = panel->gameObject().AddComponent<ModelImportList>();
    list->content = scroll->content;
    list->hint = hint;
    list->ui = w.ui;
    list->button_width = inner;
    Transform* row = MakeDialogButtons(dialog, kSingleButton);
    ManageUI* ui = w.ui;
    AddDialogButton(row, "btn_import_cancel", "Cancel", Style::kSecondary)
        ->onClick.AddListener([ui] { ui->SetPrevPanel(); });
    return &panel->transform();
}

}  // namespace by::game_ui
