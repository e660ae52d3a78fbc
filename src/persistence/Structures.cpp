/*
 * Feeds prebuilt content into a world from one of three sources. A voxel export is parsed into
 * change records that are appended to the log here; a shipped world goes through the Saves
 * component on the same object; a builder template is instantiated, measured cube by cube and
 * destroyed. Core and log are looked up anew on each call, and when one that is needed is missing
 * the call does nothing.
 */
#include "persistence/Structures.h"

#include <cmath>

#include "editing/AddDelCubes.h"
#include "persistence/Saves.h"
#include "persistence/TextLines.h"
#include "persistence/VoxelExport.h"
#include "platform/app/Assets.h"
#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "world/ChangeLog.h"
#include "world/GameCore.h"
#include "world/WorldChanges.h"

namespace by {

namespace {

constexpr const char* kImportError = "structure error";

// The result carries a raw pointer to the core inside block_index, so it must not outlive the
// core.
CellPlacement PlacementOf(const GameCore& core, int baseHeight, int x_off, int z_off) {
    CellPlacement p;
    p.sx = core.chunk_x_size;
    p.sz = core.chunk_z_size;
    p.base_height = baseHeight;
    p.world_height = core.chunk_y_size;
    p.x_off = x_off;
    p.z_off = z_off;
    const GameCore* c = &core;
    p.block_index = [c](std::string_view name) { return c->GetBlockIndex(std::string(name)); };
    return p;
}

void ReportLeftOut(size_t n) {
    if (n > 0)
        Debug::Log("structure: " + std::to_string(n) +
                   " cells outside the world's height or reach left out");
}

}  // namespace

GameCore* Structures::Core() const {
    if (auto* core = gameObject().GetComponent<GameCore>()) return core;
    return GameCore::instance;
}

// An editor on the same object provides its own log. Otherwise this is the global pointer, which
// may be null, so callers test it before writing.
ChangeLog* Structures::Log() const {
    if (auto* editor = gameObject().GetComponent<AddDelCubes>()) return &editor->changes;
    return WorldChanges::log;
}

// The voxel export wins when both names are set; with neither set nothing happens.
void Structures::AddStructure() {
    if (!qef_u_data_file.empty())
        AddQubicleStructure();
    else if (!changes_data_file.empty())
        AddMyStructure();
}

void Structures::AddQubicleStructure() {
    GameCore* core = Core();
    ChangeLog* log = Log();
    if (!core || !log) return;
    std::optional<std::string> text = Assets::ReadText(qef_u_data_file);
    if (!text) {
        Debug::Log("structure not found: " + qef_u_data_file);
        core->ShowMessage(kImportError);
        return;
    }
    VoxelImport read =
        ReadVoxelExport(*text, PlacementOf(*core, core->flat_center_height, x_off, z_off));
    // Whatever the reader returned is logged even when it also reports an error, so a failed
    // import can leave cells behind.
    for (const Change& c : read.changes) log->push_back(c);
    Debug::Log("structure: " + std::to_string(read.changes.size()) + " cells from " +
               qef_u_data_file);
    ReportLeftOut(read.left_out);
    if (!read.ok()) {
        Debug::Log(qef_u_data_file + ":" + std::to_string(*read.error_line + 1) + ": " +
                   read.error);
        core->ShowMessage(kImportError);
    }
}

void Structures::AddMyStructure() {
    auto* saves = gameObject().GetComponent<Saves>();
    GameCore* core = Core();
    if (!saves || !core) return;
    std::optional<std::string> world = Assets::ReadText(changes_data_file);
    if (!world) {
        Debug::Log("structure not found: " + changes_data_file);
        core->ShowMessage(kImportError);
        return;
    }
    // The lines are views into the loaded text, which has to stay alive until the reader returns.
    bool ok = saves->ReadBlocksFromArray(SplitLines(*world, true));
    // The objects are read even after bad world lines, because the call stands before "&& ok". A
    // missing objects file is only logged and leaves ok as it was.
    if (!npc_data_file.empty()) {
        if (std::optional<std::string> npcs = Assets::ReadText(npc_data_file))
            ok = saves->ReadNPCsFromArray(SplitLines(*npcs, true)) && ok;
        else
            Debug::Log("structure objects not found: " + npc_data_file);
    }
    if (!ok) core->ShowMessage(kImportError);
}

void Structures::AddCubesBuilder() {
    GameCore* core = Core();
    ChangeLog* log = Log();
    if (core && log) ImportBuilderTemplate(cubesBuilderPfb, *core, *log);
}

size_t ImportBuilderTemplate(const Template& builder, GameCore& core, ChangeLog& log) {
    GameObject* copy = Instantiate(builder, Vector3::zero(), Quaternion::identity());
    if (!copy) {
        Debug::Log("no builder template");
        return 0;
    }
    CellPlacement where = PlacementOf(core, core.flat_center_height + 1, 0, 0);
    size_t made = 0, leftOut = 0;
    for (int i = 0; i < copy->transform().childCount(); ++i) {
        GameObject& cube = copy->transform().GetChild(i)->gameObject();
        Vector3 p = cube.transform().position();
        // A cube far beyond any world's reach (or not a number) cannot name a cell.
        auto near = [](float v) { return std::isfinite(v) && std::fabs(v) < 1e12f; };
        // Tested before the cast to long long, which is undefined for NaN and for values out of
        // its range.
        if (!near(p.x) || !near(p.y) || !near(p.z)) {
            ++leftOut;
            continue;
        }
        Change c;
        // floor and not a bare cast, which rounds towards zero: -0.5 belongs to cell -1, not 0.
        auto cell = [](float v) { return static_cast<long long>(std::floor(v)); };
        if (PlaceCell(cell(p.x), cell(p.y), cell(p.z), core.GetBlockIndex(cube.name()), where, c)) {
            log.push_back(c);
            ++made;
        } else {
            ++leftOut;
        }
    }
    // The cubes belong to the copy, so it goes only after the loop.
    DestroyImmediate(copy);
    ReportLeftOut(leftOut);
    return made;
}

}  // namespace by
