/*
 * Turns the player's aim, box corners and cell lists into block edits. An edit finds the loaded
 * chunk, swaps the cell's contents, writes the new value to the change log and puts old and new
 * values into an undo step, then has the touched meshes rebuilt. Aimed and single-cell edits share
 * SetCell; boxes and lists do the same work in bulk, so a chunk is rebuilt once per edit. A
 * history step must be opened with Begin before cells are added and closed with End. Undo and redo
 * write a step's values back through the same log. Separately, Update picks the context buttons
 * for the aimed object.
 */
#include "editing/AddDelCubes.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "editing/AimRay.h"
#include "editing/ObjectManager.h"
#include "editing/StandaloneObject.h"
#include "editing/Talk.h"
#include "editing/Vehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "world/BlockSounds.h"
#include "world/Chunk.h"
#include "world/ChunkCoordinates.h"
#include "world/ChunkManager.h"
#include "world/GameCore.h"
#include "world/LoadedChunks.h"
#include "world/WorldChanges.h"

namespace by {

namespace {

bool IsChunkTag(const GameObject& go) {
    return go.CompareTag("Chunk") || go.CompareTag("ChunkTransparent");
}

// A block id is one byte, so only the low eight bits of a number count: 257 becomes 1 and -1
// becomes 255.
uint8_t Low8(int v) {
    return static_cast<uint8_t>(v & 0xff);
}

// Adds the cell's local position to the chunk's origin: origin x 32 with lx 5 gives 37.5. The y
// has no chunk offset.
Vector3 CellCentre(const Chunk& chunk, const CellSplit& cell) {
    return {chunk.chunk_xyz.x + cell.lx + 0.5f, cell.y + 0.5f, chunk.chunk_xyz.z + cell.lz + 0.5f};
}

// An id past the catalogue names no block: placing it would draw nothing and save nonsense.
bool IsKnownBlock(uint8_t id) {
    // Without a GameCore there is no catalogue to check against, so every id passes. With 40
    // names, 0 to 39 are known.
    return !GameCore::instance || id < GameCore::instance->block_names.size();
}

// Edits of up to this many cells are shown at once. A larger one has its chunks rebuilt a part
// at a time over the next frames (ChunkRebuilds), so no frame carries more than its share.
constexpr double kCellsShownAtOnce = 512;

// Takes the chunks an edit changed, each listed once however many of its cells were set. The count
// is the whole edit's, not one chunk's share: 512 cells rebuild now, 513 are left to RebuildSoon.
void RebuildTouched(const std::map<std::pair<float, float>, Chunk*>& touched, double cells) {
    for (const auto& [origin, chunk] : touched) {
        if (cells > kCellsShownAtOnce)
            chunk->RebuildSoon();
        else
            chunk->RebuildMesh();
    }
}

// The split of a whole cell, as SplitCell gives it, without its float remainders where the
// cell's numbers are exact as floats.
CellSplit SplitWholeCell(int x, int y, int z, int sx, int sz) {
    // Floats hold every whole number up to 2 to the 24th, so inside that range the integer result
    // and the float origin agree exactly; outside it SplitCell decides.
    constexpr int kExact = 1 << 24;
    if (x <= -kExact || x >= kExact || z <= -kExact || z >= kExact)
        return SplitCell(
            Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)), sx, sz);
    // C++ division rounds toward zero, so one is taken off when the signs differ and a remainder
    // is left. With size 16, x -1 gives chunk -1, origin -16 and lx 15, while x -16 gives the same
    // chunk and lx 0.
    auto floorDiv = [](int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    CellSplit c;
    const int cx = floorDiv(x, sx), cz = floorDiv(z, sz);
    c.lx = x - cx * sx, c.y = y, c.lz = z - cz * sz;
    c.origin = Vector2(static_cast<float>(cx * sx), static_cast<float>(cz * sz));
    return c;
}

// A box corner as a whole cell: truncated toward zero, so -0.5 counts as 0.
int Truncated(float v) {
    // Written as a negated range so that NaN fails it too; casting NaN or a value too large for
    // int is undefined.
    if (!(v > -2.0e9f && v < 2.0e9f)) return 0;
    return static_cast<int>(v);
}

}  // namespace

// The log starts empty and becomes the one WorldChanges points to. Another AddDelCubes waking
// later takes over both pointers.
void AddDelCubes::Awake() {
    changes.clear();
    instance = this;
    WorldChanges::log = &changes;
}

// The log is a member, so the global pointer would dangle after this object goes. Each pointer is
// cleared only if it is still this object's.
void AddDelCubes::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (WorldChanges::log == &changes) WorldChanges::log = nullptr;
}

// Falls back to 1 because the size is used as a divisor when cells are split.
int AddDelCubes::ChunkSizeX() const {
    return GameCore::instance && GameCore::instance->chunk_x_size > 0
               ? GameCore::instance->chunk_x_size
               : 1;
}

int AddDelCubes::ChunkSizeZ() const {
    return GameCore::instance && GameCore::instance->chunk_z_size > 0
               ? GameCore::instance->chunk_z_size
               : 1;
}

Chunk* AddDelCubes::FindChunk(Vector2 origin) {
    // Origins outside int's range, NaN included, match no chunk and are refused here, because the
    // casts below would be undefined for them.
    if (!(origin.x > -2.0e9f && origin.x < 2.0e9f && origin.y > -2.0e9f && origin.y < 2.0e9f))
        return nullptr;
    return LoadedChunks::At(static_cast<int>(origin.x), static_cast<int>(origin.y));
}

Chunk* AddDelCubes::HitChunk(const RaycastHit& hit) {
    GameObject* go = hit.gameObject();
    if (!go) return nullptr;
    if (go->CompareTag("Chunk")) return go->GetComponent<Chunk>();
    // A transparent mesh sits on a child object, so the Chunk is taken from its parent.
    if (go->CompareTag("ChunkTransparent") && go->transform().parent())
        return go->transform().parent()->gameObject().GetComponent<Chunk>();
    return nullptr;
}

bool AddDelCubes::Aim(RaycastHit& hit) const {
    return AimRay::Cast(img_crosshair, ray_length, AimRay::EditMode(), hit);
}

bool AddDelCubes::SetCell(Chunk& chunk, const CellSplit& cell, uint8_t block, uint8_t rot) {
    if (cell.y < 0 || cell.y >= chunk.size_y) return false;
    DoChange(Vector3(static_cast<float>(cell.lx), static_cast<float>(cell.y),
                     static_cast<float>(cell.lz)),
             cell.origin, block, rot);
    uint8_t beforeBlock, beforeRot;
    // The exchange hands back what the cell held, and the undo record needs those values, so the
    // record can only be made afterwards.
    chunk.ExchangeBlocks(cell.lx, cell.y, cell.lz, block, rot, beforeBlock, beforeRot);
    history_.Add({cell.origin, cell.lx, cell.y, cell.lz, beforeBlock, beforeRot, block, rot});
    return true;
}

void AddDelCubes::AddCube() {
    RaycastHit hit;
    if (!Aim(hit)) return;
    // Half a cell out from the face lands in the neighbouring cell: a hit on a top face at y 5
    // gives 5.5, so cell 5. AimedBlock goes the other way, to 4.5 and cell 4.
    Vector3 p = hit.point + hit.normal * 0.5f;
    CellSplit cell = SplitCell(p, ChunkSizeX(), ChunkSizeZ());
    Vector3 c = CellOf(p);
    GameCore* core = GameCore::instance;
    // Refuses a cell whose centre is nearer than add_distance to the player's position; with no
    // core or player the test is skipped.
    if (core && core->player &&
        Vector3::Distance(c + Vector3(0.5f, 0.5f, 0.5f), core->player->transform().position()) <
            add_distance)
        return;
    GameObject* go = hit.gameObject();
    if (go && IsChunkTag(*go)) {
        PlaceCurrentBlock(cell);
        return;
    }
    // Aimed at a placed object or other scenery: the current number places an object there,
    // if it names one.
    ObjectManager* objects = ObjectManager::instance;
    if (objects && objects->isStandalone(current_block))
        objects->Spawn(current_block, c, Quaternion::identity(), true);
}

// Places by cell numbers, so neither the aim nor the distance to the player is checked.
void AddDelCubes::AddCube(int x, int y, int z) {
    PlaceCurrentBlock(
        SplitCell(Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)),
                  ChunkSizeX(), ChunkSizeZ()));
}

// An unknown id or an unloaded chunk returns before a history step is opened.
void AddDelCubes::PlaceCurrentBlock(const CellSplit& cell) {
    if (!IsKnownBlock(Low8(current_block))) return;
    Chunk* chunk = FindChunk(cell.origin);
    if (!chunk) return;
    history_.Begin(changes.generation());
    // The new block keeps the rotation left in the cell (by a block deleted there, say).
    uint8_t rot = chunk->GetBlocksRot(cell.lx, cell.y, cell.lz);
    if (SetCell(*chunk, cell, Low8(current_block), rot)) {
        chunk->RebuildMesh();
        BlockSounds::PlayPlace(Low8(current_block), CellCentre(*chunk, cell));
    }
    history_.End();
}

// Fills the box between two corners, given in either order and both inclusive, and leaves num as
// the current block. The first pass writes straight into chunk storage, the second makes the log
// and undo records. Cells outside loaded chunks or their height are counted as skipped, not kept
// for later.
void AddDelCubes::BoxOfCubes(Vector3 v1, Vector3 v2, int num) {
    current_block = num;
    long x0 = Truncated(v1.x), x1 = Truncated(v2.x);
    long y0 = Truncated(v1.y), y1 = Truncated(v2.y);
    long z0 = Truncated(v1.z), z1 = Truncated(v2.z);
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    if (z0 > z1) std::swap(z0, z1);
    const long sx = ChunkSizeX(), sz = ChunkSizeZ();
    const uint8_t block = Low8(current_block);
    if (!IsKnownBlock(block)) return;
    // A double, because three sides of up to four billion cells multiply to more than a 64-bit
    // integer holds.
    const double cells = double(x1 - x0 + 1) * double(y1 - y0 + 1) * double(z1 - z0 + 1);

    // Only cells of loaded chunks within their height can be set; walking the rest of a box
    // that reaches far away would take forever and set nothing.
    const std::vector<Chunk*> loaded = LoadedChunks::All();
    long minX = 0, maxX = -1, minZ = 0, maxZ = -1, height = 0;
    for (Chunk* c : loaded) {
        long ox = static_cast<long>(c->chunk_xyz.x), oz = static_cast<long>(c->chunk_xyz.z);
        // maxX below minX means no chunk has been seen yet. If none is loaded it stays so, and the
        // clipping below leaves an empty box.
        if (maxX < minX) {
            minX = ox, maxX = ox + sx - 1, minZ = oz, maxZ = oz + sz - 1;
        } else {
            minX = std::min(minX, ox), maxX = std::max(maxX, ox + sx - 1);
            minZ = std::min(minZ, oz), maxZ = std::max(maxZ, oz + sz - 1);
        }
        height = std::max<long>(height, c->size_y);
    }
    // With loaded chunks covering x 0 to 31, a box from -5 to 100 is cut to 0 to 31. A box wholly
    // outside ends below its start, and the max with 0 makes that size 0.
    const long fx0 = std::max(x0, minX), fx1 = std::min(x1, maxX);
    const long fy0 = std::max(y0, 0L), fy1 = std::min(y1, height - 1);
    const long fz0 = std::max(z0, minZ), fz1 = std::min(z1, maxZ);
    const long nx = std::max(0L, fx1 - fx0 + 1), ny = std::max(0L, fy1 - fy0 + 1),
               nz = std::max(0L, fz1 - fz0 + 1);

    // Each cell would rebuild its chunk's meshes; a big box would rebuild thousands of times.
    // The cells, their order and their records stay as they are; the rebuilds wait for the end.
    // The cells are written chunk by chunk in the order they are stored (a column at a time),
    // what they held kept by box cell; then the records and the undo step follow in the box's
    // order: y outermost, then z, then x.
    box_.assign(static_cast<size_t>(nx * ny * nz), BoxCell{});
    // Index in the order of the records: x runs fastest, then z, then y. One cell up is therefore
    // nx * nz entries further, the step used when a column is filled.
    auto at = [&](long x, long y, long z) {
        return static_cast<size_t>(((y - fy0) * nz + (z - fz0)) * nx + (x - fx0));
    };
    std::map<std::pair<float, float>, Chunk*> touched;
    double set = 0;
    for (Chunk* c : loaded) {
        const long ox = static_cast<long>(c->chunk_xyz.x), oz = static_cast<long>(c->chunk_xyz.z);
        const long cx0 = std::max(fx0, ox), cx1 = std::min(fx1, ox + sx - 1);
        const long cz0 = std::max(fz0, oz), cz1 = std::min(fz1, oz + sz - 1);
        // Chunks may differ in height, so the top is cut again for each one; cells above it stay
        // unset in box_.
        const long cy1 = std::min<long>(fy1, c->size_y - 1);
        if (cx0 > cx1 || cz0 > cz1 || fy0 > cy1) continue;
        // The new block keeps the rotation left in the cell.
        const size_t step = static_cast<size_t>(nx * nz);
        for (long x = cx0; x <= cx1; ++x)
            for (long z = cz0; z <= cz1; ++z) {
                const int lx = static_cast<int>(x - ox), lz = static_cast<int>(z - oz);
                const uint8_t* rots = c->blocks.RotColumn(lx, lz);
                uint8_t* ids = c->blocks.Column(lx, lz);
                BoxCell* b = &box_[at(x, fy0, z)];
                for (long y = fy0; y <= cy1; ++y, b += step) {
                    // The old block must be saved before it is overwritten, since the undo records
                    // are built from box_ later.
                    b->block = ids[y];
                    b->rot = rots[y];
                    b->set = true;
                    ids[y] = block;
                }
            }
        touched[{c->chunk_xyz.x, c->chunk_xyz.z}] = c;
        set += double(cx1 - cx0 + 1) * double(cy1 - fy0 + 1) * double(cz1 - cz0 + 1);
    }
    history_.Begin(changes.generation());
    history_.Reserve(static_cast<size_t>(set));
    run_.clear();
    run_.reserve(static_cast<size_t>(set));
    // Each column's chunk origin, worked out once for the whole box.
    auto originOf = [](long v, long size) {
        // Rounds down for negative numbers too: with size 16, -1 and -16 both give -16, and -17
        // gives -32.
        return (v >= 0 ? v / size : (v + 1) / size - 1) * size;
    };
    originX_.clear();
    for (long x = fx0; x <= fx1; ++x) originX_.push_back(originOf(x, sx));
    const BoxCell* b = box_.data();
    for (long y = fy0; y <= fy1; ++y)
        for (long z = fz0; z <= fz1; ++z) {
            const long oz = originOf(z, sz);
            const int lz = static_cast<int>(z - oz);
            // b walks box_ in step with the three loops, so it must advance past unset cells as
            // well; having ++b in the loop header keeps that true on continue.
            for (long x = fx0; x <= fx1; ++x, ++b) {
                // Unset cells lie in a gap between loaded chunks or above a lower chunk's top.
                if (!b->set) continue;
                const long ox = originX_[static_cast<size_t>(x - fx0)];
                const int lx = static_cast<int>(x - ox);
                const Vector2 origin(static_cast<float>(ox), static_cast<float>(oz));
                run_.emplace_back(
                    Vector3(static_cast<float>(lx), static_cast<float>(y), static_cast<float>(lz)),
                    origin, block, b->rot);
                // Only the block changes, so the same rotation stands on both sides of the record.
                history_.Add(
                    {origin, lx, static_cast<int>(y), lz, b->block, b->rot, block, b->rot});
            }
        }
    // Many cells: they are recorded over the next frames, as the log is read.
    changes.RecordLaterFrom(run_);
    history_.End();
    RebuildTouched(touched, set);
    if (set > 0)
        BlockSounds::PlayPlace(block, Vector3(0.5f * (fx0 + fx1) + 0.5f, 0.5f * (fy0 + fy1) + 0.5f,
                                              0.5f * (fz0 + fz1) + 0.5f));
    double skipped = cells - set;
    // Held at two billion so the conversion to int cannot overflow; the message below prints the
    // unclamped number.
    last_box_skipped = skipped > 2e9 ? 2000000000 : static_cast<int>(skipped);
    if (skipped > 0 && GameCore::instance) {
        char count[32];
        std::snprintf(count, sizeof count, "%.0f", skipped);
        GameCore::instance->ShowMessage(std::string(count) +
                                        (skipped == 1 ? " cell skipped" : " cells skipped") +
                                        ": not loaded or out of height");
    }
    // The streamer shares the editor's object in the world scene.
    auto* streamer = gameObject().GetComponent<ChunkManager>();
    if (!streamer) streamer = FindObjectOfType<ChunkManager>();
    if (streamer) streamer->need_refresh = true;
}

// Places a list of cells, each with its own block and rotation 0, as one undo step. Returns how
// many were set and puts the number of others into skipped. A cell listed twice is set and counted
// twice, and the later entry stays.
long AddDelCubes::PlaceBlocks(const std::vector<BlockAt>& cells, long& skipped) {
    const int sx = ChunkSizeX(), sz = ChunkSizeZ();
    std::map<std::pair<float, float>, Chunk*> touched;
    Chunk* last = nullptr;
    Vector2 lastOrigin;
    bool looked = false, lastTouched = false;
    long set = 0;
    skipped = 0;
    // Recorded in batches: the log fetches a batch's index slots together.
    std::vector<Change> batch;
    batch.reserve(std::min<size_t>(cells.size(), 4096));
    history_.Begin(changes.generation());
    history_.Reserve(cells.size());
    for (const BlockAt& c : cells) {
        // Block 0 is refused, so a list can add or replace blocks but not clear them.
        if (c.block == 0 || !IsKnownBlock(c.block)) {
            ++skipped;
            continue;
        }
        CellSplit cell = SplitWholeCell(c.x, c.y, c.z, sx, sz);
        // The last lookup is kept, a failed one too, so a run of cells in one chunk costs a single
        // FindChunk. looked covers the first cell, when lastOrigin has no lookup behind it.
        if (!looked || !(cell.origin == lastOrigin)) {
            last = FindChunk(cell.origin);
            lastOrigin = cell.origin;
            looked = true;
            lastTouched = false;
        }
        if (!last || cell.y < 0 || cell.y >= last->size_y) {
            ++skipped;
            continue;
        }
        uint8_t beforeBlock, beforeRot;
        last->ExchangeBlocks(cell.lx, cell.y, cell.lz, c.block, 0, beforeBlock, beforeRot);
        history_.Add({cell.origin, cell.lx, cell.y, cell.lz, beforeBlock, beforeRot, c.block, 0});
        batch.emplace_back(Vector3(static_cast<float>(cell.lx), static_cast<float>(cell.y),
                                   static_cast<float>(cell.lz)),
                           cell.origin, c.block, uint8_t{0});
        // 10000 set cells reach the log as batches of 4096, 4096 and 1808, the last one after the
        // loop.
        if (batch.size() == 4096) {
            changes.RecordAll(batch);
            batch.clear();
        }
        if (!lastTouched) {
            touched[{cell.origin.x, cell.origin.y}] = last;
            lastTouched = true;
        }
        ++set;
    }
    changes.RecordAll(batch);
    history_.End();
    RebuildTouched(touched, static_cast<double>(set));
    auto* streamer = gameObject().GetComponent<ChunkManager>();
    if (!streamer) streamer = FindObjectOfType<ChunkManager>();
    if (streamer && set > 0) streamer->need_refresh = true;
    return set;
}

// Returns null and leaves cell untouched when the aim meets nothing or something that is not a
// chunk.
Chunk* AddDelCubes::AimedBlock(CellSplit& cell) const {
    RaycastHit hit;
    if (!Aim(hit)) return nullptr;
    Chunk* chunk = HitChunk(hit);
    if (!chunk) return nullptr;
    // The cell behind the aimed face, in the chunk that was hit.
    cell = SplitCell(hit.point - hit.normal * 0.5f, ChunkSizeX(), ChunkSizeZ());
    cell.origin = Vector2(chunk->chunk_xyz.x, chunk->chunk_xyz.z);
    return chunk;
}

void AddDelCubes::DelCube() {
    CellSplit cell;
    Chunk* chunk = AimedBlock(cell);
    if (!chunk) return;
    uint8_t above = chunk->GetBlocks(cell.lx, cell.y + 1, cell.lz);
    const auto& plants = chunk->plant_blocks;
    // A plant standing on the aimed block goes instead of the block: aimed at y 4 with a plant at
    // 5, cell 5 is cleared and 4 stays.
    if (above != 0 && std::find(plants.begin(), plants.end(), above) != plants.end()) ++cell.y;
    history_.Begin(changes.generation());
    // The rotation is written back with block 0, where PlaceCurrentBlock finds it when a new block
    // goes into the cell.
    uint8_t rot = chunk->GetBlocksRot(cell.lx, cell.y, cell.lz);
    // Read before SetCell clears the cell, because the break sound depends on the block that was
    // there.
    uint8_t gone = chunk->GetBlocks(cell.lx, cell.y, cell.lz);
    if (SetCell(*chunk, cell, 0, rot)) {
        chunk->RebuildMesh();
        if (gone != 0) BlockSounds::PlayBreak(gone, CellCentre(*chunk, cell));
    }
    history_.End();
}

void AddDelCubes::RotateCube() {
    CellSplit cell;
    Chunk* chunk = AimedBlock(cell);
    if (!chunk) return;
    // Checked before Begin, so an aim outside the height opens no step and plays no sound.
    if (cell.y < 0 || cell.y >= chunk->size_y) return;
    uint8_t block = chunk->GetBlocks(cell.lx, cell.y, cell.lz);
    // Rotations run in a ring of four: 3 goes back to 0.
    uint8_t rot = static_cast<uint8_t>((chunk->GetBlocksRot(cell.lx, cell.y, cell.lz) + 1) % 4);
    history_.Begin(changes.generation());
    SetCell(*chunk, cell, block, rot);
    history_.End();
    chunk->RebuildMesh();
    if (block != 0) BlockSounds::PlayPlace(block, CellCentre(*chunk, cell));
}

void AddDelCubes::DoChange(Vector3 pos, Vector2 chunk, uint8_t block, uint8_t rot) {
    changes.Record(Change(pos, chunk, block, rot));
}

bool AddDelCubes::CanUndo() const {
    return history_.CanUndo(changes.generation());
}

bool AddDelCubes::CanRedo() const {
    return history_.CanRedo(changes.generation());
}

void AddDelCubes::Undo() {
    ApplyStep(history_.TakeUndo(changes.generation()), true);
}

void AddDelCubes::Redo() {
    ApplyStep(history_.TakeRedo(changes.generation()), false);
}

// Writes one side of the step's records: the before values for an undo, the after values for a
// redo. The writes are logged like fresh edits but add nothing to history_. An empty step sets no
// cell.
void AddDelCubes::ApplyStep(const EditStep& step, bool undo) {
    std::map<std::pair<float, float>, Chunk*> touched;
    // Recorded even where the chunk is not loaded now: it replays the log when it comes.
    run_.clear();
    run_.reserve(step.size());
    Chunk* chunk = nullptr;
    Vector2 origin;
    std::vector<std::pair<std::pair<float, float>, Chunk*>> seen;
    auto apply = [&](const CellEdit& e) {
        uint8_t block = undo ? e.beforeBlock : e.afterBlock;
        uint8_t rot = undo ? e.beforeRot : e.afterRot;
        run_.emplace_back(
            Vector3(static_cast<float>(e.lx), static_cast<float>(e.y), static_cast<float>(e.lz)),
            e.origin, block, rot);
        // Consecutive records in one chunk skip the search. While chunk is null this branch runs
        // for each record, but seen remembers the failed lookup, so FindChunk is not repeated.
        if (!chunk || !(e.origin == origin)) {
            // A step's cells lie in a few chunks, each looked up once.
            const std::pair<float, float> key{e.origin.x, e.origin.y};
            auto known = std::find_if(seen.begin(), seen.end(),
                                      [&](const auto& s) { return s.first == key; });
            if (known == seen.end()) {
                seen.emplace_back(key, FindChunk(e.origin));
                known = seen.end() - 1;
            }
            chunk = known->second;
            origin = e.origin;
            if (chunk) touched[key] = chunk;
        }
        if (chunk) {
            uint8_t oldBlock, oldRot;
            chunk->ExchangeBlocks(e.lx, e.y, e.lz, block, rot, oldBlock, oldRot);
        }
    };
    // PlaceBlocks can put one cell into a step twice, so the order matters: an undo has to write
    // the oldest before value last.
    step.ForEach(undo, apply);
    // The limit that postpones rebuilds also decides whether the log takes the records now or over
    // later frames.
    if (run_.size() > kCellsShownAtOnce)
        changes.RecordLaterFrom(run_);
    else
        changes.RecordAll(run_);
    RebuildTouched(touched, static_cast<double>(step.size()));
}

// Decides from its arguments alone. Someone who talks is never offered a push, even with a
// Rigidbody. While in a car, get_in and remove stay off and get_out is on, whatever is aimed at,
// nothing included.
AddDelCubes::ContextButtons AddDelCubes::DecideContextButtons(const GameObject* aimed,
                                                              bool in_car) {
    bool pushable = false, talker = false, car = false;
    if (aimed) {
        pushable = aimed->GetComponent<StandaloneObject>() && aimed->GetComponent<Rigidbody>();
        talker = aimed->GetComponent<by::Talk>() != nullptr;
        car = aimed->GetComponent<Vehicle>() != nullptr;
    }
    ContextButtons b;
    b.push = pushable && !talker;
    b.talk = talker;
    b.get_in = car && !in_car;
    b.get_out = in_car;
    b.remove = aimed && aimed->GetComponent<StandaloneObject>() && !in_car;
    return b;
}

void AddDelCubes::Update() {
    // Always through the crosshair and at the plain reach, whatever the edit mode.
    RaycastHit hit;
    GameObject* aimed = nullptr;
    if (AimRay::Cast(img_crosshair, ray_length, false, hit)) aimed = hit.gameObject();
    ContextButtons b = DecideContextButtons(aimed, in_car);
    auto show = [](GameObject* button, bool on) {
        // SetActive is called only on a change, as this runs every frame; unassigned buttons are
        // passed over.
        if (button && button->activeSelf() != on) button->SetActive(on);
    };
    show(btn_push, b.push);
    show(btn_talk, b.talk);
    show(btn_get_in_car, b.get_in);
    show(btn_get_out_car, b.get_out);
    show(btn_remove, b.remove);
}

}  // namespace by
