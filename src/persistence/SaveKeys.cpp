#include "persistence/SaveKeys.h"

#include "persistence/Saves.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"

namespace by {

void SaveKeys::Update() {
    GameCore* core = gameObject().GetComponent<GameCore>();
    if (!core) return;
    // Before a world runs there is nothing to save: the title's world is no one's.
    if (Input::GetKeyDown(KeyCode::F5) && GlobalVars::gamestate == GlobalVars::GAME_RUNNING)
        core->SaveToPersistent();
    if (Input::GetKeyDown(KeyCode::F9) && Saves::HasSave()) {
        core->StartGameFromSave();
        core->EnableBackToGameBtn();
        if (auto* ui = FindObjectOfType<ManageUI>()) ui->SetPanel("pnl_running");
    }
}

}  // namespace by
