#include "world/GameCore.h"

#include <cmath>
#include <optional>

#include "platform/app/Application.h"
#include "platform/app/Assets.h"
#include "platform/app/Debug.h"
#include "platform/app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ManageUI.h"
#include "world/BlockClasses.h"
#include "world/ChunkManager.h"
#include "world/GlobalVars.h"
#include "world/StandingPlace.h"
#include "world/WorldChanges.h"
#include "world/WorldStore.h"

namespace by {

void GameCore::Awake() {
    instance = this;
    ParseUVTables();
}

void GameCore::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameCore::Update() {
    if (start_place_pending_) PlaceOnStartGround();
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
    if (player) {
        start_place_column_ = {0.0f, 40.0f, 0.0f};
        player->transform().SetPositionAndRotation(start_place_column_, Quaternion::identity());
        start_place_pending_ = true;
    }
}

void GameCore::PlaceOnStartGround() {
    if (!player) {
        start_place_pending_ = false;
        return;
    }
    // Something else placed the player meanwhile (a loaded save): its place stands.
    Vector3 at = player->transform().position();
    if (std::fabs(at.x - start_place_column_.x) > 0.01f ||
        std::fabs(at.z - start_place_column_.z) > 0.01f) {
        start_place_pending_ = false;
        return;
    }
    int x = static_cast<int>(std::floor(start_place_column_.x));
    int z = static_cast<int>(std::floor(start_place_column_.z));
    std::optional<Vector3> feet = FindStandingPlace(x, z, start_search_radius);
    if (!feet) {
        // Nothing to stand on in reach (all sea): the player lands wherever the fall ends.
        if (ColumnLoaded(x, z)) start_place_pending_ = false;
        return;
    }
    float lift = 1.0f;  // the capsule's centre above its feet when nothing says otherwise
    if (auto* capsule = player->GetComponent<CharacterController>())
        lift = capsule->height * 0.5f - capsule->center.y + capsule->skinWidth;
    player->transform().SetPosition(*feet + Vector3(0.0f, lift, 0.0f));
    start_place_pending_ = false;
}

void GameCore::StartWithStructures() {
    flat_center = true;
    EraseWorld();
    if (auto* import = gameObject().GetComponent<StructureImport>()) import->AddStructure();
    GlobalVars::gamestate = GlobalVars::GAME_RUNNING;
}

void GameCore::StartWithCubesBuilder() {
    flat_center = true;
    EraseWorld();
    if (auto* import = gameObject().GetComponent<StructureImport>()) import->AddCubesBuilder();
    GlobalVars::gamestate = GlobalVars::GAME_RUNNING;
}

void GameCore::StartGameFromSave() {
    flat_center = false;
    EraseWorld();
    if (auto* store = gameObject().GetComponent<WorldStore>()) store->LoadData();
    Debug::Log("seed: " + std::to_string(seed));
    GlobalVars::gamestate = GlobalVars::GAME_RUNNING;
}

void GameCore::SaveToPersistent() {
    auto* store = gameObject().GetComponent<WorldStore>();
    if (!store) return;
    store->SaveData(Application::persistentDataPath());
    if (Application::isEditor()) Debug::Log(Application::persistentDataPath());
}

void GameCore::SaveEdit() {
    // The developer's save goes where the shipped structures are, to become one of them.
    if (auto* store = gameObject().GetComponent<WorldStore>())
        store->SaveData(Assets::Root() + "/structures");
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
    MakeMessage(str, 85.0f);
}

void GameCore::ShowMessageBelow(const std::string& str) {
    MakeMessage(str, 40.0f);
}

void GameCore::MakeMessage(const std::string& str, float y) {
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
    if (auto* place = label->GetComponent<RectTransform>()) place->SetAnchoredPosition({0.0f, y});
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
