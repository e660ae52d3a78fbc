/*
 * Fills a chunk's cells with terrain, lays the recorded edits over them and keeps the drawn and
 * collided meshes in step. Start reads the world core's settings, generates the cells, then either
 * rebuilds at once or queues the chunk in ChunkBuilds, whose parts arrive through BuildWithin.
 * Later edits reach the meshes through Refresh, from RebuildMesh for everything written or from
 * RebuildPart for a chunk queued by RebuildSoon. The flags in listing_ say which queues hold the
 * chunk, so a flag and its queue must change together. Terrain must come before the replay of the
 * log, or it would overwrite the edits.
 */
#include "world/Chunk.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "world/BlockClasses.h"
#include "world/ChunkBuilds.h"
#include "world/ChunkCoordinates.h"
#include "world/ChunkRebuilds.h"
#include "world/GameCore.h"
#include "world/LoadedChunks.h"
#include "world/SingleBlocks.h"
#include "world/TerrainGenerator.h"
#include "world/WorldChanges.h"

namespace by {

namespace {

// Gives a child its mesh, or none when the pass found nothing to draw: a chunk whose last
// water or plant went must stop drawing it.
void ShowOn(GameObject* child, const MeshPtr& mesh) {
    if (!child) return;
    if (auto* filter = child->GetComponent<MeshFilter>()) filter->mesh = mesh;
}

// Whether a child shows this mesh (or has nowhere to show one).
bool Shows(GameObject* child, const MeshPtr& mesh) {
    auto* filter = child ? child->GetComponent<MeshFilter>() : nullptr;
    return !filter || filter->mesh == mesh;
}

// Trunk and leaves come from the chunk's own ids, narrowed to a byte, while the others are looked
// up by name. The plant names count from one: index 0 asks for "plant_1" and index 3 for
// "plant_4".
TerrainBlocks TerrainBlocksOf(const GameCore& core, int trunk, int leaves) {
    TerrainBlocks t;
    t.snow = core.GetBlockIndex("snow");
    t.sand = core.GetBlockIndex("sand");
    t.grass = core.GetBlockIndex("grass");
    t.dirt_top = core.GetBlockIndex("dirt_top");
    t.dirt = core.GetBlockIndex("dirt");
    t.water = core.GetBlockIndex("water");
    t.trunk = static_cast<uint8_t>(trunk);
    t.leaves = static_cast<uint8_t>(leaves);
    for (int i = 0; i < 4; ++i) t.plants[i] = core.GetBlockIndex("plant_" + std::to_string(i + 1));
    return t;
}

}  // namespace

// The comparison with this matters because a copied chunk shares self_: a copy that dies must not
// blank the pointer its original still answers through. Blanking it makes a collider callback that
// already holds the shared pointer find null instead of a dying chunk.
Chunk::~Chunk() {
    if (self_ && *self_ == this) *self_ = nullptr;
    LoadedChunks::Remove(*this);
    if (listing_.rebuildSoon) ChunkRebuilds::Remove(*this);
    if (listing_.building) ChunkBuilds::Remove(*this);
}

void Chunk::Start() {
    // Without a core the chunk stays unnamed, unlisted and without terrain, since every step below
    // needs the core's settings.
    GameCore* core = GameCore::instance;
    if (!core) {
        Debug::Log("chunk without a world core: " + gameObject().name());
        return;
    }
    BLOCK_OAK_TRUNK = core->GetBlockIndex("trunk");
    BLOCK_LEAVES = core->GetBlockIndex("leaves");
    BLOCK_WATER = core->GetBlockIndex("water");
    BLOCK_WINDOW = core->GetBlockIndex("window");
    height_scale = core->height_scale;
    detail_scale = core->detail_scale;
    size_x = core->chunk_x_size;
    size_z = core->chunk_z_size;
    Vector3 p = transform().position();
    // Floor rather than a plain cast keeps negative positions on the right side: -0.5 becomes -1,
    // where a cast would give 0.
    x_offset = static_cast<int>(std::floor(p.x));
    z_offset = static_cast<int>(std::floor(p.z));
    base_y = core->base_y;
    gameObject().SetName(ChunkName(x_offset, z_offset));
    LoadedChunks::Add(*this, x_offset, z_offset);
    chunk_xyz = Vector3(static_cast<float>(x_offset), 0.0f, static_cast<float>(z_offset));
    // The origin counted in chunks, by integer division: offset -50 with size 25 gives -2. A size
    // of zero gives 0 instead of dividing by it.
    chunk_xyz_norm = Vector3(static_cast<float>(size_x ? x_offset / size_x : 0), 0.0f,
                             static_cast<float>(size_z ? z_offset / size_z : 0));
    blocks = BlockStorage(size_x, size_y, size_z);
    if (auto* collider = gameObject().GetComponent<MeshCollider>()) {
        // The collider's callback holds only a weak pointer, so it does not keep the pointer cell
        // alive, and it returns no mesh once the chunk is gone.
        self_ = std::make_shared<Chunk*>(this);
        collider->listSource = [self = std::weak_ptr<Chunk*>(self_)]() -> MeshPtr {
            std::shared_ptr<Chunk*> chunk = self.lock();
            return chunk && *chunk ? (*chunk)->MainMeshAgain() : nullptr;
        };
    }
    seed = core->seed;
    GenerateChunkData();
    // RebuildMesh replays the log itself, so only the build in parts needs its own ApplyChanges
    // before it is queued.
    if (!build_in_parts) {
        RebuildMesh();
        return;
    }
    ApplyChanges();
    listing_.building = true;
    ChunkBuilds::Add(*this);
}

void Chunk::StopBuilding() {
    if (!listing_.building) return;
    listing_.building = false;
    ChunkBuilds::Remove(*this);
}

bool Chunk::BuildWithin(long& budget, bool finish) {
    if (!listing_.building) return true;
    bool done = false;
    ChunkMeshes::Missing missing =
        meshes_.BuildWithin(blocks, Sources(), gameObject().name(), budget, finish, done);
    // Until the last part is done the displays keep what they had; the steps below run once, on
    // the call that completes the build.
    if (!done) return false;
    StopBuilding();
    Report(missing);
    Show();
    return true;
}

void Chunk::GenerateChunkData() {
    GameCore* core = GameCore::instance;
    if (!core) return;
    TerrainSettings s;
    s.seed = seed;
    s.height_scale = height_scale;
    s.detail_scale = detail_scale;
    s.base_y = base_y;
    s.level_snow = core->level_snow;
    s.level_grass = core->level_grass;
    s.level_water = core->level_water;
    s.flat_center = core->flat_center;
    s.flat_center_size = core->flat_center_size;
    s.flat_center_height = core->flat_center_height;
    // The last argument is the chunk's distance from the world origin in chunks: offsets 75 and
    // 100 with size 25 give (3, 0, 4), hence 5.
    TerrainGenerator(s, TerrainBlocksOf(*core, BLOCK_OAK_TRUNK, BLOCK_LEAVES))
        .Generate(blocks, x_offset, z_offset, chunk_xyz_norm.magnitude());
}

// Writes the tree into the cells only, with default terrain settings; the meshes change at the
// next rebuild.
void Chunk::PlaceTree(int x, int y, int z) {
    GameCore* core = GameCore::instance;
    if (!core) return;
    TerrainGenerator(TerrainSettings{}, TerrainBlocksOf(*core, BLOCK_OAK_TRUNK, BLOCK_LEAVES))
        .PlaceTree(blocks, x, y, z);
}

// Records are written in log order, so the last one for a cell wins, and replaying an unchanged
// log again ends with the same records in the cells.
void Chunk::ApplyChanges() {
    ChangeLog* log = WorldChanges::log;
    if (!log) return;
    // Records still waiting to be settled come after the earlier records of their cells, so
    // the cells end as the settled log has them.
    log->ReplayChunk({chunk_xyz.x, chunk_xyz.z}, [this](const Change& c) {
        // Whole-number cells; a fraction is cut toward zero. A coordinate too large for a cell
        // number (a damaged save) lies outside every chunk.
        auto inRange = [](float v) { return v > -2.0e9f && v < 2.0e9f; };
        // Must come before the casts, because converting a float beyond int's range is undefined.
        // NaN fails both comparisons and is skipped too.
        if (!inRange(c.pos.x) || !inRange(c.pos.y) || !inRange(c.pos.z)) return;
        int x = static_cast<int>(c.pos.x), y = static_cast<int>(c.pos.y),
            z = static_cast<int>(c.pos.z);
        uint8_t oldBlock, oldRot;  // both written at once: one look-up of the cell
        blocks.Exchange(x, y, z, c.block, c.rot, oldBlock, oldRot);
    });
}

// The result is cached and compared by the three ids and the whole list of names, so a renamed or
// reordered catalogue is noticed. The reference points into this chunk and its contents change
// when the classes are worked out again.
const BlockClasses& Chunk::Classes() {
    GameCore* core = GameCore::instance;
    static const std::vector<std::string> kNoNames;
    const std::vector<std::string>& names = core ? core->block_names : kNoNames;
    auto& c = classes_;
    if (c.made && c.water == BLOCK_WATER && c.leaves == BLOCK_LEAVES && c.window == BLOCK_WINDOW &&
        c.names == names)
        return c.classes;
    // Every name the classes look up comes from the catalogue's names.
    auto lookup = [core](const std::string& name) -> uint8_t {
        return core ? core->GetBlockIndex(name) : 0;
    };
    c.classes =
        BlockClasses::Build(static_cast<uint8_t>(BLOCK_WATER), static_cast<uint8_t>(BLOCK_LEAVES),
                            static_cast<uint8_t>(BLOCK_WINDOW), lookup);
    c.water = BLOCK_WATER, c.leaves = BLOCK_LEAVES, c.window = BLOCK_WINDOW;
    // A copy, not a reference to the core's list, or a later change of the catalogue would compare
    // equal to itself.
    c.names = names;
    c.made = true;
    return c.classes;
}

void Chunk::RebuildSoon() {
    // The flag keeps the chunk from being queued twice, however many edits arrive before the
    // rebuild.
    if (listing_.rebuildSoon) return;
    listing_.rebuildSoon = true;
    ChunkRebuilds::Add(*this);
}

void Chunk::RebuildMesh() {
    // A whole rebuild covers what the queued one would have done, so the chunk leaves the queue
    // first. The -1 below selects the whole update, which takes no nearest position.
    if (listing_.rebuildSoon) ChunkRebuilds::Remove(*this);
    listing_.rebuildSoon = false;
    ApplyChanges();
    Refresh(-1, 0.0f);
}

// The position is handed on relative to the chunk, and only its x: 130 in a chunk at 100 becomes
// 30. Unlike RebuildMesh this does not call ChunkRebuilds::Remove; the true result tells the
// caller that nothing waits.
bool Chunk::RebuildPart(int columns, Vector3 near) {
    if (!listing_.rebuildSoon) return true;
    // No replay of the log: the edits that wait wrote their cells and records alike.
    Refresh(columns, near.x - chunk_xyz.x);
    if (blocks.HasWritten()) return false;
    listing_.rebuildSoon = false;
    return true;
}

// Measures to the rectangle around the written columns, ignoring height. The upper bounds are
// inclusive, hence the added 1: columns 2 to 4 of a chunk at 100 span 102 to 105, so a point at
// 108 is 3 away in x, and with 4 in z the distance is 5. A point inside gives 0.
float Chunk::WaitingDistance(Vector3 point) const {
    WrittenColumns w = blocks.Written();
    if (w.empty()) return 0.0f;
    auto gap = [](float v, float lo, float hi) { return v < lo ? lo - v : v > hi ? v - hi : 0.0f; };
    const float dx = gap(point.x, chunk_xyz.x + w.x0, chunk_xyz.x + w.x1 + 1.0f);
    const float dz = gap(point.z, chunk_xyz.z + w.z0, chunk_xyz.z + w.z1 + 1.0f);
    return std::sqrt(dx * dx + dz * dz);
}

MeshSources Chunk::Sources() {
    GameCore* core = GameCore::instance;
    MeshSources sources;
    sources.classes = Classes();
    // Gathering the sources also refreshes the public plant_blocks, so it follows the classes at
    // each build or refresh.
    plant_blocks.assign(sources.classes.plants.begin(), sources.classes.plants.end());
    sources.uvtables = &GameCore::uvtables;
    sources.uvsize = core && core->uvsize > 0 ? core->uvsize : 1;
    sources.templates = SingleBlocks::instance ? &SingleBlocks::instance->meshes : nullptr;
    return sources;
}

void Chunk::Report(const ChunkMeshes::Missing& missing) {
    GameCore* core = GameCore::instance;
    if (!core) return;
    for (int id = 0; id < 256; ++id)
        if (missing.idsWithoutRow.test(id)) core->ReportMissingUVRow(static_cast<uint8_t>(id));
    for (int s = 0; s < 4; ++s)
        if (missing.shapesWithoutTemplate.test(s)) core->ReportMissingShapeTemplate(s);
}

void Chunk::KeepMeshLists(bool keep) {
    if (keep == keep_mesh_lists) return;
    keep_mesh_lists = keep;
    meshes_.KeepOnCpu(keep);
    // Turning the flag on cannot bring back lists already let go, so a rebuild is queued when the
    // next sweep has to be a whole one.
    if (keep && meshes_.needsWholeSweep()) RebuildSoon();
}

MeshPtr Chunk::MainMeshAgain() {
    return meshes_.MainMeshAgain(blocks, Sources(), gameObject().name());
}

void Chunk::Show() {
    meshes_.KeepOnCpu(keep_mesh_lists);
    if (auto* filter = gameObject().GetComponent<MeshFilter>())
        filter->mesh = meshes_.mesh(ChunkMeshes::kMain);
    // The collider gets the same main mesh as the display; water and plants go only to their own
    // children and are not part of this collider.
    if (auto* collider = gameObject().GetComponent<MeshCollider>())
        collider->SetMesh(meshes_.mesh(ChunkMeshes::kMain));
    ShowOn(water, meshes_.mesh(ChunkMeshes::kWater));
    ShowOn(other_transparent, meshes_.mesh(ChunkMeshes::kPlants));
}

// Each edit moves the deadline, but one routine serves them all. With 10 seconds to keep, edits at
// 100 and 106 set the deadline to 110 and then 116.
void Chunk::KeepListsForEdits() {
    edit_keep_.until = Time::unscaledTime + keep_lists_after_edit_secs;
    // Show gives the flag to the meshes; a sweep of a chunk that let its lists go is a whole
    // one, which makes the columns' shares the next edit splices into.
    keep_mesh_lists = true;
    if (edit_keep_.waiting) return;
    edit_keep_.waiting = true;
    StartRoutine(LetListsGoWhenIdle());
}

Routine Chunk::LetListsGoWhenIdle() {
    // A loop, because edits may move the deadline during the wait: waking at 110 with the deadline
    // now at 116, it waits 6 seconds more.
    while (Time::unscaledTime < edit_keep_.until)
        co_await WaitForSecondsRealtime{static_cast<float>(edit_keep_.until - Time::unscaledTime)};
    // Cleared once the wait is over, so that the next edit starts a new routine.
    edit_keep_.waiting = false;
    // The streamer may have taken the chunk out of the edited ones meanwhile (the player went
    // away), and decided about its lists then.
    if (keep_lists_after_edit_secs > 0.0f) KeepMeshLists(false);
}

void Chunk::Refresh(int columns, float nearX) {
    // Requiring built meshes keeps a chunk's first sweep from counting as an edit. The test comes
    // before the update, while the written columns are still marked.
    if (keep_lists_after_edit_secs > 0.0f && meshes_.built() && blocks.HasWritten())
        KeepListsForEdits();
    // A whole sweep or a part of the written columns overtakes a build in parts: when nothing
    // was built yet, either sweeps everything.
    StopBuilding();
    MeshSources sources = Sources();
    auto* filter = gameObject().GetComponent<MeshFilter>();
    auto* collider = gameObject().GetComponent<MeshCollider>();
    const MeshPtr& main = meshes_.mesh(ChunkMeshes::kMain);
    // Worked out before the update, while meshes_ still holds what Show last gave out; a display
    // or collider that was given another mesh since makes it false. A missing one counts as shown.
    const bool shown = (!filter || filter->mesh == main) &&
                       (!collider || collider->sharedMesh() == main) &&
                       Shows(water, meshes_.mesh(ChunkMeshes::kWater)) &&
                       Shows(other_transparent, meshes_.mesh(ChunkMeshes::kPlants));
    // A negative count selects the whole update; any other count limits the sweep to a part
    // nearest nearX.
    Report(columns < 0
               ? meshes_.Update(blocks, sources, gameObject().name(), shown)
               : meshes_.UpdatePart(blocks, sources, gameObject().name(), shown, columns, nearX));
    Show();
}

// The point is shifted so that the pivot is the origin, turned, and shifted back, so a point on
// the pivot stays where it is.
Vector3 Chunk::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles) {
    return Quaternion::Euler(angles) * (point - pivot) + pivot;
}

// The by:: in the call is needed: inside the class the bare name would find this method instead of
// the free function. Without a core, or with a size that is not positive, the atlas size falls
// back to 1.
void Chunk::AddQuad(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3, int uvx, int uvy, int v_count,
                    std::vector<Vector3>& temp_verts, std::vector<Vector2>& temp_uvs,
                    std::vector<uint32_t>& temp_trangles) {
    int uvsize =
        GameCore::instance && GameCore::instance->uvsize > 0 ? GameCore::instance->uvsize : 1;
    by::AddQuad(v0, v1, v2, v3, uvx, uvy, v_count, temp_verts, temp_uvs, temp_trangles, uvsize);
}

}  // namespace by
