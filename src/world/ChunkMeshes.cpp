#include "world/ChunkMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace by {

namespace {

// Lists that outgrew what was reserved for them doubled and hold up to twice what they need,
// and a reservation made for a larger chunk leaves as much unused: half as much again as they
// hold, and they are copied into lists of their size (a copy about as long as their growth
// made; below that the copy costs more time than the memory is worth).
bool FitCopies(const MeshBuffers& b) {
    const size_t used = b.verts.size();
    return b.verts.capacity() > used + used / 2;
}

void Fit(MeshBuffers& b) {
    if (!FitCopies(b)) return;
    b.verts.shrink_to_fit();
    b.uvs.shrink_to_fit();
    b.tris.shrink_to_fit();
}

MeshPtr MakeMesh(const std::string& name, MeshBuffers& b) {
    auto mesh = std::make_shared<Mesh>(name);
    // The box of the extreme corners is the box of all vertices. No normals: each quad has its
    // own four vertices and is flat, so what draws it works them out from its corners.
    if (b.verts.empty())
        mesh->SetVertices({});
    else
        mesh->SetVertices({b.lo, b.hi});
    mesh->RecalculateBounds();
    mesh->SetVertices(std::move(b.verts));
    mesh->SetUV(std::move(b.uvs));
    mesh->SetTriangles(std::move(b.tris));
    return mesh;
}

ChunkMeshes::Missing MissingOf(const ChunkMeshData& d) {
    return {d.idsWithoutRow, d.shapesWithoutTemplate};
}

// Without atlas rows nothing is drawn, and every drawn id is reported.
const std::vector<UVRow>& RowsOf(const MeshSources& sources) {
    static const std::vector<UVRow> kNoRows;
    return sources.uvtables ? *sources.uvtables : kNoRows;
}

}  // namespace

bool ChunkMeshes::listsReleased() const {
    for (const MeshPtr& m : meshes_)
        if (m && m->listsReleased()) return true;
    return false;
}

void ChunkMeshes::KeepOnCpu(bool keep) {
    for (const MeshPtr& m : meshes_)
        if (m) m->keepOnCpu = keep;
    // The columns' shares serve only splices into the lists, which go once drawn: a chunk of
    // the far patch would hold them for nothing (a few tens of kB each).
    if (!keep) layout_ = {};
}

bool ChunkMeshes::needsWholeSweep() const {
    return built_ && (listsReleased() || layout_.shares[kMain].empty());
}

MeshPtr ChunkMeshes::MainMeshAgain(const BlockStorage& cells, const MeshSources& sources,
                                   const std::string& name) const {
    ChunkMeshData data;
    ChunkMesher(sources.classes, RowsOf(sources), sources.uvsize, sources.templates)
        .Build(cells, data);
    return MakeMesh(name, data.main);
}

void ChunkMeshes::Forget() {
    built_ = false;
    made_ = {};
    for (auto& s : layout_.shares) s.clear();
    for (auto& m : meshes_) m.reset();
}

ChunkMeshes::Snapshot ChunkMeshes::SnapshotOf(const MeshSources& sources,
                                              const BlockStorage& cells) {
    Snapshot s;
    s.classes = sources.classes;
    if (sources.uvtables) s.uvtables = *sources.uvtables;
    s.uvsize = sources.uvsize;
    s.templates = sources.templates != nullptr;
    if (sources.templates)
        for (const MeshPtr& t : *sources.templates)
            s.templateVersions.emplace_back(t.get(), t ? t->version() : 0);
    s.sizeX = cells.sizeX();
    s.sizeY = cells.sizeY();
    s.sizeZ = cells.sizeZ();
    return s;
}

bool ChunkMeshes::MadeOf(const MeshSources& sources, const BlockStorage& cells) const {
    if (!(sources.classes == made_.classes) || sources.uvsize != made_.uvsize ||
        (sources.templates != nullptr) != made_.templates)
        return false;
    if (cells.sizeX() != made_.sizeX || cells.sizeY() != made_.sizeY ||
        cells.sizeZ() != made_.sizeZ)
        return false;
    if (!(RowsOf(sources) == made_.uvtables)) return false;
    if (!sources.templates) return true;
    const std::vector<MeshPtr>& t = *sources.templates;
    if (t.size() != made_.templateVersions.size()) return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (made_.templateVersions[i] !=
            std::pair<const Mesh*, uint64_t>(t[i].get(), t[i] ? t[i]->version() : 0))
            return false;
    return true;
}

ChunkMeshes::Missing ChunkMeshes::Update(BlockStorage& cells, const MeshSources& sources,
                                         const std::string& name, bool shown) {
    const WrittenColumns written = cells.TakeWritten();
    if (built_ && shown && !needsWholeSweep() && MadeOf(sources, cells)) {
        Missing missing;
        if (SweepWritten(cells, sources, written, name, missing)) {
            // A build in parts may have swept these columns before they were written.
            if (part_.next > 0) cells.MarkWritten(written);
            return missing;
        }
    }
    made_ = SnapshotOf(sources, cells);
    return BuildAll(cells, sources, name);
}

ChunkMeshes::Missing ChunkMeshes::UpdatePart(BlockStorage& cells, const MeshSources& sources,
                                             const std::string& name, bool shown, int columns,
                                             float nearX) {
    if (!(built_ && shown && !needsWholeSweep() && MadeOf(sources, cells))) {
        cells.TakeWritten();
        made_ = SnapshotOf(sources, cells);
        return BuildAll(cells, sources, name);
    }
    WrittenColumns part = cells.TakeWritten();
    WrittenColumns rest;
    const int rows = std::max(1, columns / std::max(1, part.z1 - part.z0 + 1));
    if (!part.empty() && part.x1 - part.x0 + 1 > rows) {
        rest = part;
        const bool fromLow = std::fabs(nearX - part.x0) <= std::fabs(nearX - part.x1);
        if (fromLow) {
            part.x1 = part.x0 + rows - 1;
            rest.x0 = part.x1 + 1;
        } else {
            part.x0 = part.x1 - rows + 1;
            rest.x1 = part.x0 - 1;
        }
    }
    Missing missing;
    if (SweepWritten(cells, sources, part, name, missing)) {
        cells.MarkWritten(rest);
        if (part_.next > 0) cells.MarkWritten(part);
        return missing;
    }
    made_ = SnapshotOf(sources, cells);
    return BuildAll(cells, sources, name);
}

void ChunkMeshes::BeginWhole(const BlockStorage& cells, const ChunkMesher& mesher,
                             ChunkMeshData& data, ChunkMeshLayout& layout, std::vector<int>& tops) {
    ChunkMesher::ColumnTops(cells, tops);
    const size_t columns = static_cast<size_t>(cells.sizeX()) * static_cast<size_t>(cells.sizeZ());
    for (auto& s : layout.shares) s.assign(columns, ColumnShare{});
    data = {};
    // Lists that grow copy what they hold at every doubling, and end up to twice as long as
    // needed, which makes FinishWhole copy them again; a quarter above the estimate rarely
    // grows and stays below that copy's threshold.
    const ChunkMesher::QuadEstimate e = mesher.EstimateQuads(cells, tops);
    auto room = [](size_t quads) { return quads ? quads + quads / 4 + 8 : 0; };
    data.main.Reserve(room(e.main));
    data.water.Reserve(room(e.water));
    data.plants.Reserve(room(e.plants));
}

ChunkMeshes::Missing ChunkMeshes::FinishWhole(const std::string& name, ChunkMeshData& data,
                                              ChunkMeshLayout& layout) {
    lo_ = {data.main.lo, data.water.lo, data.plants.lo};
    hi_ = {data.main.hi, data.water.hi, data.plants.hi};
    if (&layout != &layout_)
        for (size_t b = 0; b < 3; ++b) layout_.shares[b].swap(layout.shares[b]);
    Fit(data.main);
    Fit(data.water);
    Fit(data.plants);
    meshes_[kMain] = MakeMesh(name, data.main);
    meshes_[kWater] = data.water.empty() ? nullptr : MakeMesh(name, data.water);
    meshes_[kPlants] = data.plants.empty() ? nullptr : MakeMesh(name, data.plants);
    built_ = true;
    return MissingOf(data);
}

ChunkMeshes::Missing ChunkMeshes::BuildAll(const BlockStorage& cells, const MeshSources& sources,
                                           const std::string& name) {
    part_.next = 0;  // a whole build overtakes one in parts
    const int columns = cells.sizeX() * cells.sizeZ();
    ChunkMeshData data;
    ChunkMesher mesher(sources.classes, RowsOf(sources), sources.uvsize, sources.templates);
    std::vector<int> tops;
    BeginWhole(cells, mesher, data, layout_, tops);
    // Swept at once, the cells are still those the tops were found in.
    mesher.BuildColumns(cells, 0, columns - 1, data, &layout_, nullptr, &tops);
    return FinishWhole(name, data, layout_);
}

size_t ChunkMeshes::quadsToCopy() const {
    size_t quads = 0;
    for (const MeshBuffers* b : {&part_.data.main, &part_.data.water, &part_.data.plants})
        if (FitCopies(*b)) quads += b->verts.size() / 4;
    return quads;
}

ChunkMeshes::Missing ChunkMeshes::BuildPart(BlockStorage& cells, const MeshSources& sources,
                                            const std::string& name, int columns, bool& done) {
    return BuildSome(cells, sources, name, columns, nullptr, true, done);
}

ChunkMeshes::Missing ChunkMeshes::BuildWithin(BlockStorage& cells, const MeshSources& sources,
                                              const std::string& name, long& budget, bool finish,
                                              bool& done) {
    return BuildSome(cells, sources, name, cells.sizeX() * cells.sizeZ(), &budget, finish, done);
}

ChunkMeshes::Missing ChunkMeshes::BuildSome(BlockStorage& cells, const MeshSources& sources,
                                            const std::string& name, int columns, long* budget,
                                            bool finish, bool& done) {
    done = false;
    Part& p = part_;
    const int all = cells.sizeX() * cells.sizeZ();
    if (p.next > 0 && !(SnapshotOf(sources, cells) == p.made)) p.next = 0;
    const ChunkMesher mesher(sources.classes, RowsOf(sources), sources.uvsize, sources.templates);
    if (p.next == 0) {
        cells.TakeWritten();
        p.made = SnapshotOf(sources, cells);
        p.all = all;
        std::vector<int> tops;  // the parts to come may find the cells changed
        BeginWhole(cells, mesher, p.data, p.layout, tops);
    }
    if (p.next < all) {
        const int last = std::min(all, p.next + std::max(columns, 1)) - 1;
        p.next = mesher.BuildColumns(cells, p.next, last, p.data, &p.layout, budget) + 1;
    }
    if (p.next < all || !finish) return {};
    p.next = 0;
    made_ = std::move(p.made);
    p.made = {};
    done = true;
    Missing missing = FinishWhole(name, p.data, p.layout);
    p.data = {};
    p.layout = {};  // the shares FinishWhole swapped out
    return missing;
}

bool ChunkMeshes::SweepWritten(const BlockStorage& cells, const MeshSources& sources,
                               const WrittenColumns& written, const std::string& name,
                               Missing& missing) {
    const int sx = cells.sizeX(), sz = cells.sizeZ();
    const size_t columns = static_cast<size_t>(sx) * static_cast<size_t>(sz);
    for (auto& s : sweptShares_.shares) s.resize(columns);
    sweptIndex_.assign(columns, -1);
    sweptColumns_.clear();
    for (MeshBuffers* b : {&swept_.main, &swept_.water, &swept_.plants}) b->Clear();
    swept_.idsWithoutRow.reset();
    swept_.shapesWithoutTemplate.reset();

    // A written cell changes its own column and the faces of the four beside it.
    ChunkMesher mesher(sources.classes, RowsOf(sources), sources.uvsize, sources.templates);
    if (!written.empty()) {
        for (int x = std::max(written.x0 - 1, 0); x <= std::min(written.x1 + 1, sx - 1); ++x) {
            const bool inside = x >= written.x0 && x <= written.x1;
            const int z0 = std::max(inside ? written.z0 - 1 : written.z0, 0);
            const int z1 = std::min(inside ? written.z1 + 1 : written.z1, sz - 1);
            if (z0 > z1) continue;
            mesher.BuildColumns(cells, x * sz + z0, x * sz + z1, swept_, &sweptShares_);
            for (int z = z0; z <= z1; ++z) {
                sweptIndex_[static_cast<size_t>(x * sz + z)] =
                    static_cast<int>(sweptColumns_.size());
                sweptColumns_.push_back(x * sz + z);
            }
        }
    }
    for (int b = 0; b < 3; ++b)
        if (!Splice(b, name)) return false;
    missing = MissingOf(swept_);
    return true;
}

namespace {

// A mesh's lists.
struct Lists {
    const Vector3* v;
    const Vector2* uv;
    const uint32_t* t;
};

// One column's share of a mesh's lists: [vert, vertEnd) and [index, indexEnd).
struct Span {
    uint32_t vert, vertEnd, index, indexEnd;
};

Span SpanOf(const std::vector<ColumnShare>& shares, size_t column, uint32_t verts,
            uint32_t indices) {
    const ColumnShare& s = shares[column];
    if (column + 1 < shares.size()) {
        const ColumnShare& next = shares[column + 1];
        return {s.vert, next.vert, s.index, next.index};
    }
    return {s.vert, verts, s.index, indices};
}

// Whether two spans hold the same quads: equal lists, and indices equal counted from each
// span's first vertex.
bool SameQuads(const Lists& a, Span sa, const Lists& b, Span sb) {
    const uint32_t verts = sa.vertEnd - sa.vert, indices = sa.indexEnd - sa.index;
    if (verts != sb.vertEnd - sb.vert || indices != sb.indexEnd - sb.index) return false;
    if (verts && (std::memcmp(a.v + sa.vert, b.v + sb.vert, verts * sizeof(Vector3)) != 0 ||
                  std::memcmp(a.uv + sa.vert, b.uv + sb.vert, verts * sizeof(Vector2)) != 0))
        return false;
    for (uint32_t i = 0; i < indices; ++i)
        if (a.t[sa.index + i] - sa.vert != b.t[sb.index + i] - sb.vert) return false;
    return true;
}

// Appends a span of lists to the run, its indices renumbered to follow the run's vertices.
void Append(MeshBuffers& run, const Lists& l, Span s) {
    const uint32_t base =
        static_cast<uint32_t>(run.v_count) + static_cast<uint32_t>(run.verts.size());
    run.verts.insert(run.verts.end(), l.v + s.vert, l.v + s.vertEnd);
    run.uvs.insert(run.uvs.end(), l.uv + s.vert, l.uv + s.vertEnd);
    for (uint32_t i = s.index; i < s.indexEnd; ++i) run.tris.push_back(l.t[i] - s.vert + base);
}

}  // namespace

bool ChunkMeshes::Splice(int which, const std::string& name) {
    const size_t b = static_cast<size_t>(which);
    std::vector<ColumnShare>& shares = layout_.shares[b];
    const std::vector<ColumnShare>& sweptShares = sweptShares_.shares[b];
    const MeshBuffers& swept = which == kMain    ? swept_.main
                               : which == kWater ? swept_.water
                                                 : swept_.plants;
    MeshPtr& shown = meshes_[b];
    Mesh none(name);
    Mesh& source = shown ? *shown : none;
    const auto& ov = source.vertices();
    if (source.uv().size() != ov.size() || !source.normals().empty()) return false;
    const Lists was{ov.data(), source.uv().data(), source.triangles().data()};
    const Lists now{swept.verts.data(), swept.uvs.data(), swept.tris.data()};
    const auto oldVerts = static_cast<uint32_t>(ov.size());
    const auto oldIndices = static_cast<uint32_t>(source.triangles().size());
    auto oldSpan = [&](int c) {
        return SpanOf(shares, static_cast<size_t>(c), oldVerts, oldIndices);
    };
    auto newSpan = [&](size_t i) {
        const ColumnShare& s = sweptShares[static_cast<size_t>(sweptColumns_[i])];
        if (i + 1 < sweptColumns_.size()) {
            const ColumnShare& next = sweptShares[static_cast<size_t>(sweptColumns_[i + 1])];
            return Span{s.vert, next.vert, s.index, next.index};
        }
        return Span{s.vert, static_cast<uint32_t>(swept.verts.size()), s.index,
                    static_cast<uint32_t>(swept.tris.size())};
    };

    // The run to replace reaches from the first to the last swept column that came out
    // different; the columns between keep their quads.
    int first = -1, last = -1;
    for (size_t i = 0; i < sweptColumns_.size(); ++i) {
        if (SameQuads(now, newSpan(i), was, oldSpan(sweptColumns_[i]))) continue;
        if (first < 0) first = sweptColumns_[i];
        last = sweptColumns_[i];
    }
    if (first < 0) {
        if (!shown) return true;  // still nothing to draw
        MeshPtr same = source.Splice(0, 0, 0, 0, {}, lo_[b], hi_[b]);
        if (!same) return false;
        shown = std::move(same);
        return true;
    }

    const ColumnShare from = shares[static_cast<size_t>(first)];
    const Span to = oldSpan(last);
    // The mesh's box only shrinks when a column that reached one of its faces changes; else it
    // grows by the new columns' boxes.
    MeshBuffers box;
    box.lo = lo_[b], box.hi = hi_[b];
    bool shrinks = false;
    for (int c = first; c <= last && !shrinks; ++c) {
        const ColumnShare& s = shares[static_cast<size_t>(c)];
        const bool empty = s.lo.x > s.hi.x;
        shrinks = !empty && !(s.lo.x > box.lo.x && s.lo.y > box.lo.y && s.lo.z > box.lo.z &&
                              s.hi.x < box.hi.x && s.hi.y < box.hi.y && s.hi.z < box.hi.z);
    }
    run_.Clear();
    run_.v_count = static_cast<int>(from.vert);
    for (int c = first; c <= last; ++c) {
        ColumnShare& share = shares[static_cast<size_t>(c)];
        const auto vert = static_cast<uint32_t>(from.vert + run_.verts.size());
        const auto index = static_cast<uint32_t>(from.index + run_.tris.size());
        const int i = sweptIndex_[static_cast<size_t>(c)];
        if (i >= 0) {
            Append(run_, now, newSpan(static_cast<size_t>(i)));
            share.lo = sweptShares[static_cast<size_t>(c)].lo;
            share.hi = sweptShares[static_cast<size_t>(c)].hi;
        } else {
            Append(run_, was, oldSpan(c));  // reads this share and the next, both still old
        }
        share.vert = vert;
        share.index = index;
    }
    const uint32_t removedVerts = to.vertEnd - from.vert, removedIndices = to.indexEnd - from.index;
    const uint32_t vertShift = static_cast<uint32_t>(run_.verts.size()) - removedVerts;
    const uint32_t indexShift = static_cast<uint32_t>(run_.tris.size()) - removedIndices;
    for (size_t c = static_cast<size_t>(last) + 1; c < shares.size(); ++c) {
        shares[c].vert += vertShift;
        shares[c].index += indexShift;
    }

    const size_t indices = oldIndices - removedIndices + run_.tris.size();
    if (shrinks) {
        box.EmptyBox();
        for (const ColumnShare& s : shares) box.Include(s.lo, s.hi);
    } else {
        for (int c = first; c <= last; ++c)
            box.Include(shares[static_cast<size_t>(c)].lo, shares[static_cast<size_t>(c)].hi);
    }
    lo_[b] = box.lo, hi_[b] = box.hi;
    if (which != kMain && indices == 0) {
        shown.reset();  // the last water or plant went
        return true;
    }
    MeshPtr made = source.Splice(static_cast<int>(from.vert), static_cast<int>(removedVerts),
                                 static_cast<int>(from.index), static_cast<int>(removedIndices),
                                 {run_.verts, run_.uvs, {}, run_.tris}, box.lo, box.hi);
    if (!made) return false;
    shown = std::move(made);
    return true;
}

}  // namespace by
