/*
 * Builds the world scene's canvas with its panels and returns pointers to the pieces the rest of
 * the scene needs. The managing components come first, because the panel builders receive them
 * through the wiring. At the end the panels are registered with ManageUI and the message template
 * is made.
 */
#include "scenes/GameInterface.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "scenes/GameInterfaceParts.h"
#include "shell/ApplySettings.h"
#include "ui/ManageUI.h"
#include "ui/Options.h"

namespace by {

GameInterface BuildGameInterface(GameCore& core, Light* light) {
    GameInterface out;
    out.canvas = UiBuilder::MakeCanvas("Canvas");
    Transform* canvas = &out.canvas->transform();
    out.manage_ui = out.canvas->AddComponent<ManageUI>();
    out.options = out.canvas->AddComponent<Options>();
    out.canvas->AddComponent<ApplySettings>();
    out.options->light = light;
    // Holds plain pointers to the core and the two components, so both components must exist by
    // now.
    game_ui::Wiring w{&core, out.manage_ui, out.options};

    game_ui::TitleParts title = game_ui::BuildTitlePanel(canvas, w);
    out.pnl_title = title.panel;
    out.start_buttons = title.start_buttons;
    out.settings_buttons = title.settings_buttons;
    out.btn_backtogame = title.btn_backtogame;
    out.load_buttons = {title.btn_load};
    out.options->button_lights = title.shadows_switch;

    out.pnl_running = game_ui::BuildRunningPanel(canvas, w);
    // Created empty, filling the whole canvas.
    out.pnl_inventory =
        &UiBuilder::MakeElement(canvas, "pnl_inventory", Place::Fill())->transform();
    Transform* howto = game_ui::BuildHowToPanel(canvas, w);
    Transform* reset = game_ui::BuildResetPanel(canvas, w);
    Transform* import = game_ui::BuildImportPanel(canvas, w);
    Transform* newWorld = game_ui::BuildNewWorldPanel(canvas, w);
    out.pnl_exit = game_ui::BuildExitPanel(canvas, w);
    out.pnl_message = game_ui::BuildMessagePanel(canvas, w, out.manage_ui->message);
    Transform* settings = game_ui::BuildSettingsPanel(canvas, w);

    // A new panel has to be added here as well as built, or ManageUI will not have it among its
    // panels.
    for (Transform* p : {out.pnl_title, out.pnl_running, out.pnl_inventory, howto, reset, newWorld,
                         out.pnl_exit, out.pnl_message, import, settings})
        out.manage_ui->panels.push_back(&p->gameObject());
    out.message = game_ui::MakeMessageTemplate();
    return out;
}

}  // namespace by
