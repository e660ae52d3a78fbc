#include "persistence/ModelImport.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "persistence/BlockColours.h"
#include "persistence/ModelFile.h"
#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "world/Chunk.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"
#include "world/LoadedChunks.h"

namespace by {

namespace {

int FloorDiv(int a, int b) {
    int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The first free cell above the ground of a world column: above its highest block that is
// not water, a plant or part of a tree (a model is not put up in a crown). No loaded chunk
// there: -1.
int GroundAbove(const GameCore& core, int x, int z) {
    const int sx = core.chunk_x_size > 0 ? core.chunk_x_size : 1;
    const int sz = core.chunk_z_size > 0 ? core.chunk_z_size : 1;
    const int ox = FloorDiv(x, sx) * sx, oz = FloorDiv(z, sz) * sz;
    const Chunk* chunk = LoadedChunks::At(ox, oz);
    if (!chunk) return -1;
    std::array<bool, 256> open{};
    open[0] = true;
    for (const char* name : {"water", "plant_1", "plant_2", "plant_3", "plant_4", "leaves",
                             "leaves_2", "leaves_3", "trunk"}) {
        uint8_t id = core.GetBlockIndex(name);
        if (id != 0) open[id] = true;
    }
    for (int y = chunk->size_y - 1; y >= 0; --y)
        if (!open[chunk->GetBlocks(x - ox, y, z - oz)]) return y + 1;
    return 0;
}

}  // namespace

std::vector<uint8_t> ModelImport::MatchPalette(const VoxelModel& model,
                                               const BlockColours& colours) {
    std::vector<uint8_t> blocks(model.palette.size(), 0);
    std::vector<bool> used(model.palette.size(), false);
    for (const Voxel& v : model.voxels)
        if (v.colour < used.size()) used[v.colour] = true;
    for (size_t i = 0; i < blocks.size(); ++i)
        if (used[i]) blocks[i] = colours.Nearest(model.palette[i]);
    return blocks;
}

std::vector<AddDelCubes::BlockAt> ModelImport::Cells(const VoxelModel& model,
                                                     const std::vector<uint8_t>& blocks,
                                                     const Placement& at) {
    // The model's x runs to the right of its z: (z, -x) of the direction, so that x, y, z keep
    // the world's handedness and the model is turned, never mirrored.
    const int rx = at.dir_z, rz = -at.dir_x;
    std::vector<AddDelCubes::BlockAt> cells;
    cells.reserve(model.voxels.size());
    for (const Voxel& v : model.voxels) {
        uint8_t block = v.colour < blocks.size() ? blocks[v.colour] : 0;
        const int y = at.y + v.y;
        if (block == 0 || y < 0 || y >= at.height) continue;
        cells.push_back(
            {at.x + rx * v.x + at.dir_x * v.z, y, at.z + rz * v.x + at.dir_z * v.z, block});
    }
    return cells;
}

int ModelImport::GapFor(const VoxelModel& model) {
    const int span = std::max(model.size_x, model.size_y);
    return std::clamp(span * 3 / 4, kGap, kMaxGap);
}

ModelImport::Placement ModelImport::InFrontOfPlayer(const VoxelModel& model) {
    Placement at;
    GameCore* core = GameCore::instance;
    if (!core || !core->player) return at;
    const Vector3 pos = core->player->transform().position();
    const Vector3 f = core->player->transform().forward();
    // The nearest of the four directions along the ground.
    if (std::fabs(f.x) > std::fabs(f.z))
        at.dir_x = f.x > 0 ? 1 : -1, at.dir_z = 0;
    else
        at.dir_x = 0, at.dir_z = f.z < 0 ? -1 : 1;
    const int rx = at.dir_z, rz = -at.dir_x;
    const int px = static_cast<int>(std::floor(pos.x)), pz = static_cast<int>(std::floor(pos.z));
    // The front row's middle lies straight ahead; the corner is half the width to the left.
    const int half = model.size_x / 2;
    const int gap = GapFor(model);
    const int frontX = px + at.dir_x * (gap + 1), frontZ = pz + at.dir_z * (gap + 1);
    at.x = frontX - rx * half;
    at.z = frontZ - rz * half;
    int ground = GroundAbove(*core, frontX, frontZ);
    at.y = ground >= 0 ? ground : static_cast<int>(std::floor(pos.y));
    if (core->chunk_y_size > 0) at.height = core->chunk_y_size;
    return at;
}

ModelImport::Result ModelImport::Place(const VoxelModel& model) {
    Result r;
    AddDelCubes* editor = AddDelCubes::instance;
    if (!editor || !GameCore::instance || GlobalVars::gamestate != GlobalVars::GAME_RUNNING) {
        r.message = "start a world to import a model";
        return r;
    }
    const BlockColours& colours = BlockColours::ForWorld();
    if (colours.entries().empty()) {
        r.message = "no blocks to build the model with";
        return r;
    }
    std::vector<AddDelCubes::BlockAt> cells =
        Cells(model, MatchPalette(model, colours), InFrontOfPlayer(model));
    r.placed = editor->PlaceBlocks(cells, r.skipped);
    // Voxels above the world's top (or without a block) never became cells.
    r.skipped += static_cast<long>(model.voxels.size() - cells.size());
    r.ok = r.placed > 0;
    r.message = "model imported: " + std::to_string(r.placed) + " blocks";
    if (r.skipped > 0)
        r.message += " (" + std::to_string(r.skipped) + " outside the loaded world or its height)";
    return r;
}

ModelImport::Result ModelImport::ImportFile(const std::string& path) {
    VoxelReadResult read = ReadModelFile(path);
    Result r;
    if (!read.ok) {
        r.message = read.error;
    } else {
        r = Place(read.model);
    }
    Debug::Log("import " + path + ": " + r.message);
    if (GameCore::instance) GameCore::instance->ShowMessage(r.message);
    return r;
}

}  // namespace by
