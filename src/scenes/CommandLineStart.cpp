#include "scenes/CommandLineStart.h"

#include "persistence/ImportWhenReady.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"

namespace by {

void CommandLineStart::Update() {
    SetEnabled(false);  // once per scene
    const CommandLine& cmd = CommandLine::Current();
    auto mode = cmd.Get("--start");
    auto model = cmd.Get("--import");
    // A model needs a world to stand in: an empty one unless another was asked for.
    if (!mode && model) mode = "empty";
    if (!mode) return;
    GameCore* core = gameObject().GetComponent<GameCore>();
    if (!core) return;
    if (*mode == "empty") {
        if (auto seed = cmd.GetInt("--seed"))
            core->StartEmptyWithSeed(static_cast<int>(*seed));
        else
            core->StartEmpty();
    } else if (*mode == "saved") {
        core->StartGameFromSave();
    } else if (*mode == "structures") {
        core->StartWithStructures();
    } else if (*mode == "builder") {
        core->StartWithCubesBuilder();
    } else {
        Debug::Log("unknown start mode: " + *mode);
        return;
    }
    // As after the title's start buttons: the running game's panel, and a way back to it.
    core->EnableBackToGameBtn();
    if (auto* ui = FindObjectOfType<ManageUI>()) ui->SetPanel("pnl_running");
    if (model) gameObject().AddComponent<ImportWhenReady>()->path = *model;
}

}  // namespace by
