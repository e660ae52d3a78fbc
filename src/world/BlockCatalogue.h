#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace by {

// Twelve atlas-cell numbers of one block: (column, row) pairs for the faces -Z, +Z, top,
// bottom, +X, -X, in that order.
using UVRow = std::array<int, 12>;

// Entry positions of the face pairs inside a UV row.
enum UVFace : int {
    UV_NEG_Z = 0,
    UV_POS_Z = 2,
    UV_TOP = 4,
    UV_BOTTOM = 6,
    UV_POS_X = 8,
    UV_NEG_X = 10
};

// The block catalogue as read from its text: names and UV rows, one of each per block id.
struct BlockCatalogue {
    std::vector<std::string> names;
    std::vector<UVRow> rows;
};

// Reads a catalogue text: one block per non-empty line, "numbers;name". A line without a name
// or whose numbers are not 12 or 2 whole numbers logs "UV parse error" and is given the row of
// cell (0, 0), so the lines after it keep their own rows.
BlockCatalogue ParseBlockCatalogue(const std::string& text);

}  // namespace by
