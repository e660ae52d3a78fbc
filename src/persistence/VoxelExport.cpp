/*
 * Turns the text of a voxel export into change records for the world. ReadVoxelExport gathers the
 * name table and its block ids from the lines after the count, then hands the cell of a voxel line
 * to PlaceCell, which adds the placement's offsets and splits the result into a chunk origin and a
 * local cell. A cell PlaceCell turns down is counted in left_out and the import goes on; a bad
 * number or name index ends it.
 */
#include "persistence/VoxelExport.h"

#include "persistence/SaveNumbers.h"
#include "persistence/TextLines.h"

namespace by {

namespace {

// Chunk origins are stored as floats: beyond this they would no longer name one chunk.
constexpr long long kReach = 1LL << 22;

// Rounds down where C++ division rounds toward zero: -1 by 16 gives quotient 0 and remainder -1,
// the signs differ, so the result is -1. The divisor must not be 0.
long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::string_view TrimLineEnd(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

}  // namespace

bool PlaceCell(long long x, long long y, long long z, uint8_t block, const CellPlacement& where,
               Change& out) {
    if (where.sx <= 0 || where.sz <= 0) return false;
    // Far enough out that adding the offsets could overflow: out of reach anyway.
    constexpr long long kFar = 1LL << 40;
    if (x < -kFar || x > kFar || y < -kFar || y > kFar || z < -kFar || z > kFar) return false;
    long long X = x + where.x_off, Z = z + where.z_off, height = y + where.base_height;
    if (height < 0 || height >= where.world_height) return false;
    if (X < -kReach || X > kReach || Z < -kReach || Z > kReach) return false;
    // With sx = 16, X = -1 gives cx = -16 and local cell 15, so the local part stays within 0 to
    // sx - 1 on both sides of the origin.
    long long cx = FloorDiv(X, where.sx) * where.sx, cz = FloorDiv(Z, where.sz) * where.sz;
    out =
        Change({static_cast<float>(X - cx), static_cast<float>(height), static_cast<float>(Z - cz)},
               {static_cast<float>(cx), static_cast<float>(cz)}, block, 0);
    return true;
}

VoxelImport ReadVoxelExport(std::string_view text, const CellPlacement& where) {
    VoxelImport r;
    std::vector<std::string_view> lines = SplitLines(text, true);
    if (lines.empty()) return r;  // an empty export imports nothing
    long long expected = 0;
    if (!save_numbers::ParseInt64(TrimLineEnd(lines[0]), expected) || expected < 0) {
        r.error_line = 0;
        r.error = "the first line is not the number of block names";
        return r;
    }
    std::vector<std::string_view> names;
    std::vector<uint8_t> ids;
    std::vector<std::string_view> f;
    long long v[4];
    for (size_t i = 0; i < lines.size(); ++i) {
        SplitFields(lines[i], f);
        if (i > 0 && expected > 0) {
            std::string_view name = f.empty() ? std::string_view() : f[0];
            // The exporter ends lines with CR LF; a file saved with plain LF ends keeps every
            // letter of its names.
            if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
            names.push_back(name);
            // Ids are looked up once per name, not per voxel. A blank name still takes its place
            // in both tables, or later indexes would shift.
            ids.push_back(where.block_index ? where.block_index(name) : 0);
            --expected;
        }
        if (f.size() != 5) continue;
        bool numbers = true;
        for (int k = 0; k < 4 && numbers; ++k) numbers = save_numbers::ParseInt64(f[k], v[k]);
        if (!numbers) {
            r.error_line = i;
            r.error = "a voxel line holds a bad number";
            return r;
        }
        // The table holds only the names read so far, so a voxel cannot use a name from a later
        // line.
        if (v[3] < 0 || v[3] >= static_cast<long long>(names.size())) {
            r.error_line = i;
            r.error = "a voxel names block " + std::to_string(v[3]) + " of a table of " +
                      std::to_string(names.size());
            return r;
        }
        Change c;
        if (PlaceCell(v[0], v[1], v[2], ids[static_cast<size_t>(v[3])], where, c))
            r.changes.push_back(c);
        else
            ++r.left_out;
    }
    return r;
}

}  // namespace by
