/*
 * Builds a popup dialog in steps: MakeDialog makes the frame, MakeDialogButtons puts a button row
 * at its foot, and AddDialogButton fills that row, so the later calls need what the earlier ones
 * return.
 */
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/GameInterfaceParts.h"

namespace by::game_ui {

RectTransform* MakeDialog(Transform* panel, Vector2 size, const std::string& title) {
    return UiBuilder::MakePopup(panel, "dialog", size, title)->rectTransform();
}

Transform* MakeDialogButtons(RectTransform* dialog, float width) {
    // Zero or less asks for the dialog's width inside its padding: 600 wide with a padding of 20
    // would give 560.
    if (width <= 0) width = dialog->sizeDelta().x - 2 * Style::kPadding;
    HorizontalLayoutGroup* row = UiBuilder::MakeRow(
        &dialog->transform(), "buttons",
        Place::At({0.5f, 0.0f}, {0, Style::kPadding}, {width, Style::kButtonHeight}));
    // The buttons share the width equally, however many there are.
    row->childControlWidth = true;
    row->childControlHeight = true;
    return &row->transform();
}

Button* AddDialogButton(Transform* row, const std::string& name, const std::string& label,
                        Color color) {
    // The width can be zero because the row controls its children's width.
    return UiBuilder::MakeButton(row, name, Place::At({0, 0.5f}, {}, {0, Style::kButtonHeight}),
                                 label, Icon::None, color);
}

}  // namespace by::game_ui
