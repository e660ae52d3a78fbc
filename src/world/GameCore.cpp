#include "world/GameCore.h"

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ManageUI.h"
#include "world/BlockClasses.h"
#include "world/ChunkManager.h"
#include "world/GlobalVars.h"
#include "world/WorldChanges.h"

namespace by {

void GameCore::Awake() {
    instance = this;
    ParseUVTables();
}

void GameCore::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameCore::Update() {
    if (!Input::GetButtonDown("Menu")) return;
    // A question over the stopped game (time scale 0) answers the key itself: it cancels.
    if (Time::timeScale == 0.0f) return;
    auto* ui = FindObjectOfType<ManageUI>();
    if (!ui) return;
    if (ui->curr_pnl == "pnl_running" || ui->curr_pnl == "pnl_title") {
        ui->SetPanel("pnl_exit");
        return;
    }
    if (ui->curr_pnl == "pnl_inventory") ui->SetInventoryBarTransform(0);
    ui->SetPanel(ui->prev_pnl);
}

void GameCore::ParseUVTables() {
    BlockCatalogue catalogue = ParseBlockCatalogue(uvfile);
    block_names = std::move(catalogue.names);
    uvtables = std::move(catalogue.rows);
    Debug::Log("read blocks: " + std::to_string(block_names.size()));
}

uint8_t GameCore::GetBlockIndex(const std::string& str) const {
    // Ids are 8-bit: names past the 256th line cannot be placed and count as unknown.
    size_t count = block_names.size() < 256 ? block_names.size() : 256;
    for (size_t id = 0; id < count; ++id)
        if (block_names[id] == str) return static_cast<uint8_t>(id);
    return 0;
}

void GameCore::StartEmpty() {
    StartEmptyWithSeed(Random::Range(0, 100000));
}

void GameCore::StartEmptyWithSeed(int newSeed) {
    if (!flat_center_override) flat_center = false;
    EraseWorld();
    seed = newSeed;
    Debug::Log("seed: " + std::to_string(seed));
    GlobalVars::gamestate = GlobalVars::GAME_RUNNING;
    if (player)
        player->transform().SetPositionAndRotation({0.0f, 40.0f, 0.0f}, Quaternion::identity());
}

void GameCore::EraseWorld() {
    if (WorldChanges::log) WorldChanges::log->clear();
    // At once: the streamer looks chunks up by name on its next refresh.
    for (GameObject* chunk : GameObject::FindGameObjectsWithTag("Chunk")) DestroyImmediate(chunk);
    for (GameObject* npc : GameObject::FindGameObjectsWithTag("NPC")) DestroyImmediate(npc);
    if (auto* streamer = gameObject().GetComponent<ChunkManager>()) streamer->need_refresh = true;
}

void GameCore::EnableBackToGameBtn() {
    if (btn_backtogame) btn_backtogame->SetActive(true);
}

void GameCore::ResetPrefs() {
    Prefs::DeleteAll();
    Prefs::Save();
    // What the scene shows of the settings goes back to the defaults too; otherwise the
    // switches would read as before and write the old values back at quit.
    // Hidden panels too: the running game's controls sit under a panel the title hides.
    for (Component* c : FindObjectsOfType<Component>(true)) c->ReceiveMessage("OnSettingsReset");
    ShowMessage("Settings reset");
}

void GameCore::DelPrefs() {
    Prefs::DeleteAll();
    Prefs::Save();
    Time::timeScale = 1.0f;
    SceneManager::LoadScene("init");
}

void GameCore::Quit() {
    Application::Quit();
}

void GameCore::ShowMessage(const std::string& str) {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) {
        Debug::Log("message without a Canvas: " + str);
        return;
    }
    GameObject* label = Instantiate(message, Vector3::zero(), Quaternion::identity());
    if (!label) {
        Debug::Log("message without a label template: " + str);
        return;
    }
    label->transform().SetParent(&canvas->transform(), true);
    if (auto* place = label->GetComponent<RectTransform>())
        place->SetAnchoredPosition({0.0f, 85.0f});
    if (auto* text = label->GetComponentInChildren<Text>(true)) text->text = str;
    // The label fades and removes itself.
}

void GameCore::ReportMissingUVRow(uint8_t id) {
    if (reportedRows_.test(id)) return;
    reportedRows_.set(id);
    Debug::Log("no UV row for block " + std::to_string(id) + ": not drawn");
}

void GameCore::ReportMissingShapeTemplate(int shape) {
    if (shape < 0 || shape >= 4 || reportedShapes_.test(static_cast<size_t>(shape))) return;
    reportedShapes_.set(static_cast<size_t>(shape));
    Debug::Log(std::string("no template mesh for ") + BlockClasses::kShapedNames[shape] +
               ": only its collision cube is built");
}

}  // namespace by
