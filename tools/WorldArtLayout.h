#pragma once
// Atlas cells that the world art tools share: the atlas drawer paints them and the shaped
// block models point their texture coordinates into them.

namespace by::art {

constexpr int kAtlasCells = 16;  // cells along each side
constexpr int kCellPixels = 16;  // pixels along each side of a cell

struct CellPos {
    int col, row;
};

constexpr CellPos kFurnitureWood{1, 15};  // smooth light wood of chairs, tables and fences
constexpr CellPos kFenceWood{2, 15};      // weathered fence wood
constexpr CellPos kBookshelfSide{3, 15};  // shelves full of books
constexpr CellPos kBookshelfTop{4, 15};   // the shelf's top and bottom boards
constexpr CellPos kCushion{5, 15};        // the chair's seat cushion

}  // namespace by::art
