/*
 * Create runs the start of a built world in order and does nothing without a GameCore; the
 * template's cubes go in after the erase, so they belong to the new world.
 */
#include "persistence/CubesBuilder.h"

#include "editing/AddDelCubes.h"
#include "persistence/Structures.h"
#include "platform/core/Object.h"
#include "ui/ManageUI.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"
#include "world/WorldChanges.h"

namespace by {

void CubesBuilder::Create() {
    GameCore* core = GameCore::instance;
    if (!core) return;
    core->flat_center = true;
    core->EraseWorld();
    AddCubesBuilder();
    GlobalVars::gamestate = GlobalVars::GAME_RUNNING;
    if (auto* ui = FindObjectOfType<ManageUI>()) ui->SetPanel("pnl_running");
}

void CubesBuilder::AddCubesBuilder() {
    GameCore* core = GameCore::instance;
    // The editor's own log comes first, the shared one stands in when there is no editor.
    ChangeLog* log = AddDelCubes::instance ? &AddDelCubes::instance->changes : WorldChanges::log;
    if (core && log) ImportBuilderTemplate(cubesBuilderPfb, *core, *log);
}

}  // namespace by
