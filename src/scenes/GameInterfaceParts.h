#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Template.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace by {

class Button;
class GameObject;
class GameCore;
class ManageUI;
class Options;
class RectTransform;
class Text;
class Transform;

namespace game_ui {

// What the panels' buttons call.
struct Wiring {
    GameCore* core = nullptr;
    ManageUI* ui = nullptr;
    Options* options = nullptr;
};

struct TitleParts {
    Transform* panel = nullptr;
    Transform* start_buttons = nullptr;
    Transform* settings_buttons = nullptr;
    Transform* worlds_buttons = nullptr;
    GameObject* btn_backtogame = nullptr;
    GameObject* btn_load = nullptr;  // clickable while a save exists
    GameObject* shadows_switch = nullptr;
};

// Each builds one panel, a full-screen element named as given, under the canvas.
TitleParts BuildTitlePanel(Transform* canvas, const Wiring& w);
Transform* BuildRunningPanel(Transform* canvas, const Wiring& w);
Transform* BuildHowToPanel(Transform* canvas, const Wiring& w);
Transform* BuildExitPanel(Transform* canvas, const Wiring& w);
// The label goes to ManageUI.message.
Transform* BuildMessagePanel(Transform* canvas, const Wiring& w, Text*& label);
Transform* BuildResetPanel(Transform* canvas, const Wiring& w);
// The list of model files to import, and the title's button that opens it (at height y).
Transform* BuildImportPanel(Transform* canvas, const Wiring& w);
GameObject* BuildImportButton(Transform* title_panel, const Wiring& w, float y);
// "New world" asks first when the world has edits a new one would throw away.
Transform* BuildNewWorldPanel(Transform* canvas, const Wiring& w);
bool WorldHasEdits();
void StartNewWorld(GameCore& core, ManageUI& ui);
// "pnl_settings": the settings screen; the title's corner opens it.
Transform* BuildSettingsPanel(Transform* canvas, const Wiring& w);

// The fading label GameCore.ShowMessage copies under the canvas.
Template MakeMessageTemplate();

// Shared pieces of the house look.
constexpr float kSingleButton = 280.0f;  // width of a dialog's only button
// A dialog on a dimmed screen: its panel, with a title and a row of buttons along the bottom.
RectTransform* MakeDialog(Transform* panel, Vector2 size, const std::string& title);
// A row along the bottom of a dialog whose buttons share its width (all of the dialog's
// when width is 0), left to right.
Transform* MakeDialogButtons(RectTransform* dialog, float width = 0.0f);
Button* AddDialogButton(Transform* row, const std::string& name, const std::string& label,
                        Color color);

}  // namespace game_ui
}  // namespace by
