/*
 * Turns a chunk's cells into three meshes: main for cubes and shaped blocks, water, and plants.
 * BuildColumns sweeps the columns in order, picks the quads for each cell by its draw kind and
 * appends them to the output; AddShaped places template meshes for the shaped kinds. ColumnTop
 * bounds each sweep at the highest block, and the same tops feed EstimateQuads, which guesses mesh
 * sizes without a sweep. A sweep can stop when its budget is used up and be resumed from the next
 * column, with the same output passed again. Ids and shapes that lack drawing data are recorded in
 * the output.
 */
#include "world/ChunkMesher.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/math/Quaternion.h"

namespace by {

// This face order is also that of the neighbour bits in BuildColumns, the pairs in a UV row and
// the swap table, so it cannot change in one place alone. All six faces wind the same way: edge
// 0-1 crossed with edge 1-2 points into the cube, as (1,0,0) x (0,1,0) = (0,0,1) does for -Z.
const std::array<std::array<Vector3, 4>, 6> ChunkMesher::kFaceCorners = {{
    {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},  // -Z
    {{{1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}}},  // +Z
    {{{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}},  // top
    {{{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}}},  // bottom
    {{{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}}},  // +X
    {{{0, 0, 1}, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}}},  // -X
}};

namespace {

// One line per quarter turn; the pair at 2f and 2f + 1 says which UV-row entries face f shows.
// After one turn -Z shows entries 10 and 11, the -X cell. Top and bottom keep their own cells in
// every turn, and applying turn 1 twice gives turn 2.
constexpr std::array<std::array<int, 12>, 4> kSwaps = {{
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
    {10, 11, 8, 9, 4, 5, 6, 7, 0, 1, 2, 3},
    {2, 3, 0, 1, 4, 5, 6, 7, 10, 11, 8, 9},
    {8, 9, 10, 11, 4, 5, 6, 7, 2, 3, 0, 1},
}};

// The sweep looks a face's atlas cell up by the first entry of its pair.
constexpr bool SwapsMoveWholeCells() {
    // A pair has to start at an even entry and run on to the next one; otherwise halving its first
    // entry would not name the cell that both belong to.
    for (const auto& swap : kSwaps)
        for (int f = 0; f < 6; ++f)
            if (swap[2 * f] % 2 != 0 || swap[2 * f + 1] != swap[2 * f] + 1) return false;
    return true;
}
static_assert(SwapsMoveWholeCells());

}  // namespace

const std::array<std::array<int, 12>, 4> ChunkMesher::kFaceSwap = kSwaps;

namespace {

// The highest cell of a column that holds a block, or -1 for an empty column. Eight cells at a
// time from the top; in the first word that holds a block, its highest byte is found from the
// word's leading zero bits rather than cell by cell.
int ColumnTop(const uint8_t* column, int height) {
    // Tested in words from the top down. With height 16 and the highest block, id 1, in cell 10,
    // the word covers cells 8 to 15 and has 47 leading zeros, so (63 - 47) / 8 = 2 and the answer
    // is 8 + 2 = 10.
    int above = height;  // cells from here up are air
    while (above >= 8) {
        uint64_t word;
        std::memcpy(&word, column + above - 8, sizeof word);
        if (word != 0) {
            // The highest cell is the word's top byte just on little-endian machines; elsewhere
            // the loop below searches this word cell by cell. That loop also handles the fewer
            // than eight cells left at the bottom.
            if constexpr (std::endian::native == std::endian::little)
                return above - 8 + (63 - std::countl_zero(word)) / 8;
            break;
        }
        above -= 8;
    }
    while (above > 0 && column[above - 1] == 0) --above;
    return above - 1;
}

[[gnu::always_inline]] inline void AddFace(MeshBuffers& b, Vector3 base, int face, int uvx, int uvy,
                                           float cellSize) {
    const auto& c = ChunkMesher::kFaceCorners[face];
    b.Quad(base + c[0], base + c[1], base + c[2], base + c[3], uvx, uvy, cellSize);
}

[[gnu::always_inline]] inline void AddFace(MeshBuffers& b, Vector3 base, int face,
                                           const AtlasSpan& atlas) {
    const auto& c = ChunkMesher::kFaceCorners[face];
    b.Quad(base + c[0], base + c[1], base + c[2], base + c[3], atlas);
}

// The atlas spans of the six cells of each UV row a sweep meets, worked out the first time it
// meets the row: a chunk draws a few kinds of block thousands of times.
class AtlasSpans {
  public:
    // Keeps a reference to the rows, so they must outlive this object and stay unchanged while it
    // is used, or spans already worked out would be stale.
    AtlasSpans(const std::vector<UVRow>& rows, float cellSize) : rows_(rows), cell_(cellSize) {}
    // The row's spans in UV-row order (-Z, +Z, top, bottom, +X, -X); g < the row count.
    const AtlasSpan* Of(uint8_t g) {
        // The row is read unchecked, which is why callers compare g with the row count first.
        if (!known_.test(g)) {
            const UVRow& row = rows_[g];
            for (int s = 0; s < 6; ++s)
                spans_[g][static_cast<size_t>(s)] =
                    AtlasSpan::Of(cell_, row[2 * s], row[2 * s + 1]);
            known_.set(g);
        }
        return spans_[g].data();
    }

  private:
    const std::vector<UVRow>& rows_;
    float cell_;
    std::bitset<256> known_;
    // One slot for each value a uint8_t id can take, so g always indexes inside it.
    std::array<std::array<AtlasSpan, 6>, 256> spans_;
};

}  // namespace

// Tops are stored at x * sz + z, the same column number that BuildColumns counts with, so the
// result can be passed there as tops. An empty column gives -1.
void ChunkMesher::ColumnTops(const BlockStorage& cells, std::vector<int>& tops) {
    const int sx = cells.sizeX(), sy = cells.sizeY(), sz = cells.sizeZ();
    tops.resize(static_cast<size_t>(sx) * static_cast<size_t>(sz));
    for (int x = 0; x < sx; ++x)
        for (int z = 0; z < sz; ++z)
            tops[static_cast<size_t>(x * sz + z)] = ColumnTop(cells.Column(x, z), sy);
}

ChunkMesher::QuadEstimate ChunkMesher::EstimateQuads(const BlockStorage& cells) const {
    std::vector<int> tops;
    ColumnTops(cells, tops);
    return EstimateQuads(cells, tops);
}

// Looks at nothing but the height and topmost kind of each column, so caves and overhangs add
// quads it does not see: the result is a guess, not an upper bound. The tops must belong to these
// same cells.
ChunkMesher::QuadEstimate ChunkMesher::EstimateQuads(const BlockStorage& cells,
                                                     const std::vector<int>& tops) const {
    const int sx = cells.sizeX(), sz = cells.sizeZ();
    QuadEstimate e;
    if (sx <= 0 || sz <= 0) return e;
    for (int x = 0; x < sx; ++x)
        for (int z = 0; z < sz; ++z) {
            const int top = tops[static_cast<size_t>(x * sz + z)];
            if (top < 0) continue;
            const DrawKind kind = classes_.kind[cells.Column(x, z)[top]];
            e.water += kind == DrawKind::Water ? 2 : 0;
            e.plants += kind == DrawKind::Plant ? 4 : 0;
        }
    // Cells beyond the chunk read as air: a border column shows all its side.
    auto topAt = [&](int x, int z) {
        return x < 0 || z < 0 || x >= sx || z >= sz ? 0 : tops[static_cast<size_t>(x * sz + z)];
    };
    for (int x = 0; x < sx; ++x)
        for (int z = 0; z < sz; ++z) {
            const int top = tops[static_cast<size_t>(x * sz + z)];
            if (top < 0) continue;
            // Two quads for the top and bottom, then the drop to each lower neighbour. A top of 5
            // beside tops of 3, 5 and 7 and the chunk's border counts 2 + 2 + 0 + 0 + 5 = 9.
            size_t quads = 2;
            for (int n : {topAt(x - 1, z), topAt(x + 1, z), topAt(x, z - 1), topAt(x, z + 1)})
                quads += top > n ? static_cast<size_t>(top - n) : 0;
            e.main += quads;
        }
    return e;
}

// Without a budget the sweep cannot stop early, so one call covers the whole chunk.
void ChunkMesher::Build(const BlockStorage& cells, ChunkMeshData& out) const {
    BuildColumns(cells, 0, cells.sizeX() * cells.sizeZ() - 1, out, nullptr);
}

// Flattened: the emitting calls inline into the sweep, which is where the time goes.
[[gnu::flatten]] int ChunkMesher::BuildColumns(const BlockStorage& cells, int first, int last,
                                               ChunkMeshData& out, ChunkMeshLayout* layout,
                                               long* budget, const std::vector<int>* tops) const {
    const int sx = cells.sizeX(), sy = cells.sizeY(), sz = cells.sizeZ();
    const size_t rowCount = uvtables_.size();
    const uint8_t water = classes_.water;
    // Cells lie with y running fastest, then z, then x, so the column next door is sy cells away
    // on z and sy * sz cells away on x.
    const ptrdiff_t stepX = static_cast<ptrdiff_t>(sy) * sz;
    const float cell = 1.0f / static_cast<float>(uvsize_);
    // The same order as the first index of the layout's shares.
    MeshBuffers* const buffers[3] = {&out.main, &out.water, &out.plants};
    AtlasSpans spans(uvtables_, cell);
    if (first < 0) first = 0;
    if (last > sx * sz - 1) last = sx * sz - 1;

    for (int c = first; c <= last; ++c) {
        const int x = c / sz, z = c % sz;
        // Compared with the count after the column to find how many quads it added, at four
        // vertices a quad.
        const size_t vertsBefore =
            out.main.verts.size() + out.water.verts.size() + out.plants.verts.size();
        int swept = 0;
        // Each column's box on its own, then into the mesh's box.
        Vector3 lo[3], hi[3];
        // Records where the column's vertices and indices begin in each mesh, then sets the mesh's
        // box aside and empties it, so that what grows during this column is the column's box
        // alone. The shares must already have room for column c.
        if (layout) {
            for (int b = 0; b < 3; ++b) {
                MeshBuffers& m = *buffers[b];
                ColumnShare& share = layout->shares[b][static_cast<size_t>(c)];
                share.vert = static_cast<uint32_t>(m.verts.size());
                share.index = static_cast<uint32_t>(m.tris.size());
                lo[b] = m.lo, hi[b] = m.hi;
                m.EmptyBox();
            }
        }
        {
            const uint8_t* col = cells.Column(x, z);
            const uint8_t* rot = cells.RotColumn(x, z);
            const int top = tops ? (*tops)[static_cast<size_t>(c)] : ColumnTop(col, sy);
            // The work counts cells 0 to top, so an empty column has swept 0.
            swept = top + 1;
            // Cells of other chunks read as air.
            const uint8_t* negZ = z > 0 ? col - sy : nullptr;
            const uint8_t* posZ = z < sz - 1 ? col + sy : nullptr;
            const uint8_t* posX = x < sx - 1 ? col + stepX : nullptr;
            const uint8_t* negX = x > 0 ? col - stepX : nullptr;

            for (int y = 0; y <= top; ++y) {
                const uint8_t g = col[y];
                const DrawKind kind = classes_.kind[g];
                if (kind == DrawKind::Nothing) continue;
                const Vector3 base{static_cast<float>(x), static_cast<float>(y),
                                   static_cast<float>(z)};

                if (kind == DrawKind::Cube) {
                    // Neighbours in face order, so bit f of the mask below stands for face f. With
                    // just the top and +X neighbours open the mask is 4 + 16 = 20, and the loop
                    // draws faces 2 and 4.
                    const uint8_t nb[6] = {
                        negZ ? negZ[y] : uint8_t{0},          posZ ? posZ[y] : uint8_t{0},
                        y + 1 < sy ? col[y + 1] : uint8_t{0}, y > 0 ? col[y - 1] : uint8_t{0},
                        posX ? posX[y] : uint8_t{0},          negX ? negX[y] : uint8_t{0}};
                    const auto& open = classes_.open;
                    const unsigned faces = open[nb[0]] | open[nb[1]] << 1 | open[nb[2]] << 2 |
                                           open[nb[3]] << 3 | open[nb[4]] << 4 | open[nb[5]] << 5;
                    if (!faces) continue;  // buried
                    // Tested after the buried check, so a cube id without a UV row is noted only
                    // when one of its faces would show.
                    if (g >= rowCount) {
                        out.idsWithoutRow.set(g);
                        continue;
                    }
                    const AtlasSpan* atlas = spans.Of(g);
                    const auto& swap = kFaceSwap[rot[y] & 3];
                    // The open faces in face order, by their bits: a test a face mispredicts
                    // about as often as faces are open.
                    for (unsigned rest = faces; rest; rest &= rest - 1) {
                        // The lowest set bit is the next face, and rest & (rest - 1) clears it.
                        // The swap entry is halved to get a cell: after one turn, face 0 reads
                        // entry 10, which is cell 5.
                        const int f = std::countr_zero(rest);
                        AddFace(out.main, base, f, atlas[swap[2 * f] / 2]);
                    }
                } else if (kind == DrawKind::ClearCube) {
                    if (g >= rowCount) {
                        out.idsWithoutRow.set(g);
                        continue;
                    }
                    const AtlasSpan* atlas = spans.Of(g);
                    // All six faces are drawn whatever the neighbours are, and the cell's rotation
                    // is not applied.
                    for (int f = 0; f < 6; ++f) AddFace(out.main, base, f, atlas[f]);
                } else if (kind == DrawKind::Shaped) {
                    // No UV row is needed here, since the template brings its own texture
                    // coordinates.
                    AddShaped(x, y, z, classes_.shapedIndex[g], rot[y] & 3, out);
                } else if (kind == DrawKind::Water) {
                    // A run of stacked water cells gets a single surface, at its upper end. Water
                    // with another block above it still gets one.
                    if (y + 1 < sy && col[y + 1] == water) continue;  // not the column's top
                    if (g >= rowCount) {
                        out.idsWithoutRow.set(g);
                        continue;
                    }
                    const UVRow& row = uvtables_[g];
                    const float h = base.y + 0.9f;
                    const float fx = base.x, fz = base.z;
                    // The same sheet twice with opposite winding, so that it has a face towards
                    // the air above and one towards the water below.
                    out.water.Quad({fx, h, fz}, {fx + 1, h, fz}, {fx + 1, h, fz + 1},
                                   {fx, h, fz + 1}, row[UV_TOP], row[UV_TOP + 1], cell);
                    out.water.Quad({fx, h, fz}, {fx, h, fz + 1}, {fx + 1, h, fz + 1},
                                   {fx + 1, h, fz}, row[UV_TOP], row[UV_TOP + 1], cell);
                } else if (kind == DrawKind::Plant) {
                    if (g >= rowCount) {
                        out.idsWithoutRow.set(g);
                        continue;
                    }
                    const UVRow& row = uvtables_[g];
                    const float fx = base.x, fy = base.y, fz = base.z;
                    const float mz = fz + 0.5f, mx = fx + 0.5f;
                    MeshBuffers& p = out.plants;
                    // Two upright planes crossing in the middle of the cell, each given once per
                    // winding so it has a face on both sides. These are the four quads a plant
                    // counts for in EstimateQuads.
                    p.Quad({fx, fy, mz}, {fx + 1, fy, mz}, {fx + 1, fy + 1, mz}, {fx, fy + 1, mz},
                           row[UV_NEG_Z], row[UV_NEG_Z + 1], cell);
                    p.Quad({fx + 1, fy, mz}, {fx, fy, mz}, {fx, fy + 1, mz}, {fx + 1, fy + 1, mz},
                           row[UV_POS_Z], row[UV_POS_Z + 1], cell);
                    p.Quad({mx, fy, fz}, {mx, fy, fz + 1}, {mx, fy + 1, fz + 1}, {mx, fy + 1, fz},
                           row[UV_POS_X], row[UV_POS_X + 1], cell);
                    p.Quad({mx, fy, fz + 1}, {mx, fy, fz}, {mx, fy + 1, fz}, {mx, fy + 1, fz + 1},
                           row[UV_NEG_X], row[UV_NEG_X + 1], cell);
                }
            }
        }
        if (layout) {
            for (int b = 0; b < 3; ++b) {
                MeshBuffers& m = *buffers[b];
                ColumnShare& share = layout->shares[b][static_cast<size_t>(c)];
                // The column's own box goes into its share, then the box set aside is merged back,
                // so the mesh's box again covers the columns before this one too.
                share.lo = m.lo, share.hi = m.hi;
                m.Include(lo[b], hi[b]);
            }
        }
        if (budget) {
            const size_t verts =
                out.main.verts.size() + out.water.verts.size() + out.plants.verts.size();
            *budget -= ColumnWork(swept, (verts - vertsBefore) / 4);
            // Tested after a whole column, so at least one is swept even on a budget of 0, and the
            // budget may end below zero. The caller resumes at the returned column plus one.
            if (*budget <= 0) return c;
        }
    }
    return last;
}

void ChunkMesher::AddShaped(int x, int y, int z, int shape, int rot, ChunkMeshData& out) const {
    MeshBuffers& m = out.main;
    const Mesh* tmpl = nullptr;
    if (templates_ && shape >= 0 && shape < static_cast<int>(templates_->size()))
        tmpl = (*templates_)[shape].get();
    if (!tmpl) out.shapesWithoutTemplate.set(static_cast<size_t>(shape));

    const Vector3 at{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    const float cell = 1.0f / static_cast<float>(uvsize_);
    // Without a template this part is skipped and the cell gets just the cube below.
    if (tmpl) {
        // The template is modelled with z up: a quarter turn about x stands it up, then the
        // rotation turns it about the vertical, and it moves to the middle of the cell floor.
        const Quaternion q = Quaternion::Euler(-90.0f, static_cast<float>(rot) * 90.0f, 0.0f);
        const Vector3 floorCentre{0.5f, 0.0f, 0.5f};
        const auto& verts = tmpl->vertices();
        const auto& uvs = tmpl->uv();
        // Taken before the vertices are added and used to shift the template's indices: with 120
        // vertices already in the mesh, template index 5 becomes 125. v_count is raised once the
        // triangles are in.
        const uint32_t first = static_cast<uint32_t>(m.v_count);
        const uint32_t count = static_cast<uint32_t>(verts.size());
        for (size_t i = 0; i < verts.size(); ++i) {
            const Vector3 p = q * verts[i] + floorCentre + at;
            m.verts.push_back(p);
            // A vertex without a texture coordinate gets zero, which keeps uvs as long as verts.
            m.uvs.push_back(i < uvs.size() ? uvs[i] : Vector2{});
            m.Grow(p);
        }
        const auto& tris = tmpl->triangles();
        // An incomplete triangle at the end is left out, and one with an index past the template's
        // vertices is skipped whole, since shifted it would point at vertices that are not the
        // template's.
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            if (tris[i] >= count || tris[i + 1] >= count || tris[i + 2] >= count) continue;
            for (size_t k = i; k < i + 3; ++k) m.tris.push_back(first + tris[k]);
        }
        m.v_count += static_cast<int>(count);
    }
    // The collision cube around it, with the atlas cell (0, 0).
    for (int f = 0; f < 6; ++f) AddFace(m, at, f, 0, 0, cell);
}

}  // namespace by
