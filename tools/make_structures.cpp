// Writes the shipped structures under assets/structures/:
//   castle.txt   a walled castle with four towers, a gatehouse facing the start point, a keep
//                under a tiled roof, a cottage, a well and trees in the courtyard, as a
//                name-table voxel export (a name count, the names, then "x y z name mask"
//                lines; CR LF line ends as the exporting editor writes them)
//   builder.txt  the builder's plot: a small timber cottage with a fenced garden and a tree,
//                one "name x y z" line per cube of the builder template
// Run from the build tree: build/release/tools/make_structures
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Cell = std::tuple<int, int, int>;

// A model of named cells; a later write of a cell wins, "air" clears it.
class Model {
  public:
    void Set(int x, int y, int z, const std::string& name) {
        if (name == "air")
            cells_.erase({x, y, z});
        else
            cells_[{x, y, z}] = name;
    }
    void Box(int x0, int y0, int z0, int x1, int y1, int z1, const std::string& name) {
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) Set(x, y, z, name);
    }
    // The four walls of a box, its inside left as it is.
    void Walls(int x0, int y0, int z0, int x1, int y1, int z1, const std::string& name) {
        Box(x0, y0, z0, x1, y1, z0, name);
        Box(x0, y0, z1, x1, y1, z1, name);
        Box(x0, y0, z0, x0, y1, z1, name);
        Box(x1, y0, z0, x1, y1, z1, name);
    }
    // Battlements along the top of a wall ring: every other cell of its edge.
    void Battlements(int x0, int z0, int x1, int z1, int y, const std::string& name) {
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                bool edge = x == x0 || x == x1 || z == z0 || z == z1;
                if (edge && (x + z) % 2 == 0) Set(x, y, z, name);
            }
    }
    // A pyramid roof over a footprint, one cell in on each side per layer.
    void Roof(int x0, int z0, int x1, int z1, int y, const std::string& name) {
        while (x0 <= x1 && z0 <= z1) {
            Walls(x0, y, z0, x1, y, z1, name);
            ++x0, ++z0, --x1, --z1, ++y;
        }
    }
    const std::map<Cell, std::string>& cells() const { return cells_; }

  private:
    std::map<Cell, std::string> cells_;
};

void Tower(Model& m, int x, int z, int height) {
    m.Walls(x, 1, z, x + 4, height, z + 4, "cobble");
    m.Box(x + 1, 1, z + 1, x + 3, height - 1, z + 3, "air");
    m.Box(x, height, z, x + 4, height, z + 4, "stone_bricks");
    m.Battlements(x, z, x + 4, z + 4, height + 1, "stone_bricks");
    for (int y = 4; y < height - 1; y += 3) {
        m.Set(x + 2, y, z, "window");
        m.Set(x + 2, y, z + 4, "window");
        m.Set(x, y, z + 2, "window");
        m.Set(x + 4, y, z + 2, "window");
    }
    m.Set(x + 2, height + 1, z + 2, "lamp");
}

void Tree(Model& m, int x, int z, int trunk) {
    m.Box(x, 1, z, x, trunk, z, "trunk");
    m.Box(x - 2, trunk - 1, z - 2, x + 2, trunk, z + 2, "leaves");
    m.Box(x - 1, trunk + 1, z - 1, x + 1, trunk + 1, z + 1, "leaves");
    m.Set(x, trunk + 2, z, "leaves");
    m.Set(x, trunk - 1, z, "trunk");
    m.Set(x, trunk, z, "trunk");
}

// 29 x 29 cells, the gate in the middle of the z = 0 side, facing the start point.
Model Castle() {
    Model m;
    const int n = 28, wall = 7;
    m.Box(0, 0, 0, n, 0, n, "cobble");                  // the courtyard's floor
    m.Box(13, 0, -6, 15, 0, 0, "gravel");               // the road up to the gate
    m.Walls(0, 1, 0, n, wall, n, "stone_bricks");       // the curtain wall
    m.Walls(1, wall, 1, n - 1, wall, n - 1, "planks");  // its wall walk
    m.Battlements(0, 0, n, n, wall + 1, "stone_bricks");
    for (auto [x, z] : {std::pair{0, 0}, {n - 4, 0}, {0, n - 4}, {n - 4, n - 4}})
        Tower(m, x, z, 12);
    // The gatehouse: two short towers either side of an open arch.
    Tower(m, 9, -2, 10);
    Tower(m, 15, -2, 10);
    m.Box(12, 1, -2, 16, 8, 2, "stone_bricks");
    m.Box(13, 1, -2, 15, 5, 2, "air");
    m.Set(14, 6, -2, "gold");
    m.Box(12, 9, -2, 16, 9, 2, "stone_bricks");
    m.Battlements(12, -2, 16, 2, 10, "stone_bricks");
    // The keep at the back of the courtyard.
    m.Walls(9, 1, 16, 19, 13, 25, "stone_bricks");
    m.Box(10, 1, 17, 18, 12, 24, "air");
    m.Box(10, 6, 17, 18, 6, 24, "planks");
    m.Box(13, 1, 16, 15, 3, 16, "air");
    m.Box(13, 1, 16, 15, 1, 16, "planks");
    for (int x = 10; x <= 18; x += 4)
        for (int y : {4, 9}) m.Set(x, y, 16, "window");
    for (int z = 18; z <= 24; z += 3)
        for (int y : {4, 9}) {
            m.Set(9, y, z, "window");
            m.Set(19, y, z, "window");
        }
    m.Roof(8, 15, 20, 26, 14, "roof_tiles");
    m.Set(14, 20, 20, "gold");
    // A cottage by the west wall, with a well and trees.
    m.Walls(3, 1, 6, 8, 4, 11, "planks");
    m.Box(4, 1, 7, 7, 4, 10, "air");
    m.Box(3, 1, 8, 3, 4, 9, "trunk");
    m.Box(8, 1, 8, 8, 2, 8, "air");
    m.Set(8, 3, 10, "window");
    m.Set(5, 3, 6, "window");
    m.Roof(2, 5, 9, 12, 5, "roof_tiles");
    m.Walls(20, 1, 7, 22, 1, 9, "cobble");
    m.Set(21, 1, 8, "water");
    m.Set(20, 2, 7, "fence");
    m.Set(22, 2, 7, "fence");
    m.Set(20, 2, 9, "fence");
    m.Set(22, 2, 9, "fence");
    m.Box(20, 3, 7, 22, 3, 9, "planks");
    Tree(m, 6, 20, 5);
    Tree(m, 23, 19, 6);
    for (int x : {11, 17}) {
        m.Set(x, 1, 4, "fence");
        m.Set(x, 2, 4, "lamp");
    }
    for (auto [x, z] : {std::pair{4, 14}, {24, 13}, {11, 27}, {25, 26}}) m.Set(x, 1, z, "plant_2");
    return m;
}

// The builder's plot in front of the start point: the cubes stand on the ground from y = 0.
Model BuilderPlot() {
    Model m;
    const int x0 = -4, z0 = 8;
    m.Walls(x0, 0, z0, x0 + 8, 0, z0 + 9, "fence");  // the garden fence
    m.Box(x0 + 3, 0, z0, x0 + 5, 0, z0, "air");      // its gate
    // The cottage.
    m.Walls(x0 + 1, 0, z0 + 4, x0 + 7, 3, z0 + 8, "planks");
    m.Box(x0 + 1, 0, z0 + 4, x0 + 1, 3, z0 + 4, "trunk");
    m.Box(x0 + 7, 0, z0 + 4, x0 + 7, 3, z0 + 4, "trunk");
    m.Box(x0 + 1, 0, z0 + 8, x0 + 1, 3, z0 + 8, "trunk");
    m.Box(x0 + 7, 0, z0 + 8, x0 + 7, 3, z0 + 8, "trunk");
    m.Box(x0 + 4, 0, z0 + 4, x0 + 4, 1, z0 + 4, "air");  // the door
    m.Set(x0 + 2, 2, z0 + 4, "window");
    m.Set(x0 + 6, 2, z0 + 4, "window");
    // A gable roof of tiles along x.
    for (int step = 0; step < 4; ++step) {
        m.Box(x0, 4 + step, z0 + 3 + step, x0 + 8, 4 + step, z0 + 3 + step, "roof_tiles");
        m.Box(x0, 4 + step, z0 + 9 - step, x0 + 8, 4 + step, z0 + 9 - step, "roof_tiles");
    }
    m.Box(x0, 7, z0 + 6, x0 + 8, 7, z0 + 6, "roof_tiles");
    m.Box(x0 + 2, 4, z0 + 5, x0 + 6, 6, z0 + 7, "air");
    m.Box(x0 + 1, 4, z0 + 5, x0 + 1, 5, z0 + 7, "planks");
    m.Box(x0 + 7, 4, z0 + 5, x0 + 7, 5, z0 + 7, "planks");
    m.Set(x0 + 6, 6, z0 + 6, "bricks");  // the chimney
    m.Set(x0 + 6, 7, z0 + 6, "bricks");
    m.Set(x0 + 6, 8, z0 + 6, "bricks");
    // The garden: a tree, flowers, a bench.
    Tree(m, x0 + 12, z0 + 3, 4);
    for (int y = 0; y < 4; ++y) m.Set(x0 + 12, y, z0 + 3, "trunk");
    m.Set(x0 + 1, 0, z0 + 1, "plant_1");
    m.Set(x0 + 2, 0, z0 + 2, "plant_3");
    m.Set(x0 + 1, 0, z0 + 3, "plant_4");
    m.Set(x0 + 6, 0, z0 + 1, "chair");
    return m;
}

bool WriteExport(const std::string& path, const Model& m) {
    std::vector<std::string> names;
    std::map<std::string, int> index;
    for (const auto& [cell, name] : m.cells())
        if (index.emplace(name, static_cast<int>(names.size())).second) names.push_back(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << names.size() << "\r\n";
    for (const std::string& n : names) out << n << "\r\n";
    for (const auto& [cell, name] : m.cells()) {
        auto [x, y, z] = cell;
        out << x << ' ' << y << ' ' << z << ' ' << index[name] << " 63\r\n";
    }
    return static_cast<bool>(out);
}

bool WriteBuilder(const std::string& path, const Model& m) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "# The builder's plot: one cube a line, its block name and its cell x y z (y up).\n";
    for (const auto& [cell, name] : m.cells()) {
        auto [x, y, z] = cell;
        out << name << ' ' << x << ' ' << y << ' ' << z << '\n';
    }
    return static_cast<bool>(out);
}

}  // namespace

int main() {
    const std::string dir = std::string(BLOCKYARD_ASSETS_DIR) + "/structures";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Model castle = Castle(), plot = BuilderPlot();
    if (!WriteExport(dir + "/castle.txt", castle) || !WriteBuilder(dir + "/builder.txt", plot)) {
        std::fprintf(stderr, "make_structures: cannot write under %s\n", dir.c_str());
        return 1;
    }
    std::printf("castle: %zu cells, builder's plot: %zu cubes\n", castle.cells().size(),
                plot.cells().size());
    return 0;
}
