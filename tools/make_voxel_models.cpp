// Writes the sample voxel models players can import (and the tests read): a cottage with a
// tree beside it as a MagicaVoxel .vox (two models placed by the file's scene graph, its own
// palette), a toadstool as a .vox on the editor's default palette, and an apple tree as a
// Qubicle Exchange Format .qef. Output: assets/models/voxel/.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Builds small voxel models in code and serialises them to disk in two formats. For .vox, builder
// functions fill a sparse Model, and WriteVox turns models into nested chunks in memory through
// Bytes, so that each length is known before its header is written. The .qef path skips Model and
// prints a voxel list as text. Main runs the writers one after another and folds their results
// into the exit code.
struct Rgb {
    uint8_t r, g, b;
};

// Cells in MagicaVoxel's axes: x right, y away from the front, z up.
struct Model {
    int sx, sy, sz;
    // Keyed by position, so a cell holds one colour and a later Set replaces an earlier one. The
    // builders rely on this to paint doors and windows over walls.
    std::map<std::tuple<int, int, int>, uint8_t> cells;  // colour index 1 ... 255

    // Cells outside the grid are dropped silently, so shapes may overhang it.
    void Set(int x, int y, int z, uint8_t c) {
        if (x >= 0 && y >= 0 && z >= 0 && x < sx && y < sy && z < sz) cells[{x, y, z}] = c;
    }
    void Clear(int x, int y, int z) { cells.erase({x, y, z}); }
};

class Bytes {
  public:
    void U32(uint32_t v) {
        // Low byte first whatever the host's byte order: 300 becomes 2c 01 00 00.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Copies exactly four characters and no terminator, so a shorter tag needs padding, as in "VOX
    // ".
    void Tag(const char* t) { b.insert(b.end(), t, t + 4); }
    void Str(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    }
    void Dict(const std::vector<std::pair<std::string, std::string>>& kv) {
        U32(static_cast<uint32_t>(kv.size()));
        for (auto& [k, v] : kv) Str(k), Str(v);
    }
    // Header order is tag, content size, children size. The children size is fixed at 0, so this
    // suits only chunks that nest nothing.
    void Chunk(const char* tag, const Bytes& content) {
        Tag(tag);
        U32(static_cast<uint32_t>(content.b.size()));
        U32(0);
        b.insert(b.end(), content.b.begin(), content.b.end());
    }
    std::vector<uint8_t> b;
};

void WriteModel(Bytes& out, const Model& m) {
    Bytes size;
    size.U32(m.sx), size.U32(m.sy), size.U32(m.sz);
    out.Chunk("SIZE", size);
    Bytes xyzi;
    // The count comes from the map, so it matches the four-byte records that follow, with no
    // position listed twice.
    xyzi.U32(static_cast<uint32_t>(m.cells.size()));
    for (auto& [at, c] : m.cells) {
        auto [x, y, z] = at;
        // Coordinates are stored as single bytes, so a model side must not exceed 256.
        xyzi.b.insert(xyzi.b.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                     static_cast<uint8_t>(z), c});
    }
    out.Chunk("XYZI", xyzi);
}

// A transform node holding a shape node of one model, its centre at t.
void WriteInstance(Bytes& out, int node, int model, const std::string& t) {
    Bytes trn;
    // The shape takes the id after its transform, which is why callers step node ids by two.
    trn.U32(node), trn.Dict({}), trn.U32(node + 1), trn.U32(0xffffffffu), trn.U32(0), trn.U32(1);
    trn.Dict({{"_t", t}});
    out.Chunk("nTRN", trn);
    Bytes shp;
    shp.U32(node + 1), shp.Dict({}), shp.U32(1), shp.U32(model), shp.Dict({});
    out.Chunk("nSHP", shp);
}

// Pass centres either empty, which leaves out the scene graph, or with one entry per model, since
// it is indexed by model number. A null palette writes no RGBA chunk, leaving the reader to its
// default colours.
bool WriteVox(const std::string& path, const std::vector<Model>& models,
              const std::vector<Rgb>* palette, const std::vector<std::string>& centres) {
    Bytes children;
    for (const Model& m : models) WriteModel(children, m);
    if (!centres.empty()) {
        Bytes root;
        root.U32(0), root.Dict({}), root.U32(1), root.U32(0xffffffffu), root.U32(0), root.U32(1);
        root.Dict({});
        children.Chunk("nTRN", root);
        Bytes group;
        group.U32(1), group.Dict({}), group.U32(static_cast<uint32_t>(models.size()));
        // Ids 0 and 1 are the root transform and the group, so model 0 gets nodes 2 and 3, and
        // model 1 gets 4 and 5.
        for (size_t i = 0; i < models.size(); ++i) group.U32(static_cast<uint32_t>(2 + 2 * i));
        children.Chunk("nGRP", group);
        for (size_t i = 0; i < models.size(); ++i)
            WriteInstance(children, static_cast<int>(2 + 2 * i), static_cast<int>(i), centres[i]);
    }
    if (palette) {
        Bytes rgba;
        // Entry i paints colour index i + 1.
        for (int i = 0; i < 256; ++i) {
            // Element 0 of the palette is never written. With the cottage's 11 elements, entries 0
            // to 9 take elements 1 to 10 and the other 246 are opaque black.
            Rgb c = i + 1 < static_cast<int>(palette->size()) ? (*palette)[i + 1] : Rgb{0, 0, 0};
            rgba.b.insert(rgba.b.end(), {c.r, c.g, c.b, 255});
        }
        children.Chunk("RGBA", rgba);
    }
    // A material chunk as the editor writes them, which readers must pass over.
    Bytes matl;
    matl.U32(1), matl.Dict({{"_type", "_diffuse"}});
    children.Chunk("MATL", matl);
    Bytes file;
    file.Tag("VOX "), file.U32(150);
    // MAIN is written by hand because its content is empty and its size belongs in the children
    // field, which Chunk always sets to 0.
    file.Tag("MAIN"), file.U32(0), file.U32(static_cast<uint32_t>(children.b.size()));
    file.b.insert(file.b.end(), children.b.begin(), children.b.end());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(file.b.data()),
            static_cast<std::streamsize>(file.b.size()));
    // False if the file could not be opened; the stream does not create a missing folder.
    return static_cast<bool>(f);
}

// Colour indices of the cottage's palette.
enum : uint8_t {
    kWall = 1,
    kBeam,
    kRoof,
    kGlass,
    kDoor,
    kFloor,
    kChimney,
    kTrunk,
    kLeaf,
    kLeafDark
};
// Order must follow the enum above; the first element only fills the unused index 0.
const std::vector<Rgb> kCottagePalette = {
    {0, 0, 0},       {236, 232, 220}, {140, 98, 56}, {176, 52, 40}, {120, 190, 230}, {86, 56, 30},
    {128, 128, 128}, {150, 70, 50},   {104, 72, 44}, {70, 150, 50}, {40, 110, 40}};

Model Cottage() {
    Model m{11, 9, 10, {}};
    for (int x = 0; x < 11; ++x)
        for (int y = 0; y < 9; ++y) m.Set(x, y, 0, kFloor);
    for (int z = 1; z <= 5; ++z)
        for (int x = 0; x < 11; ++x)
            for (int y = 0; y < 9; ++y) {
                bool edgeX = x == 0 || x == 10, edgeY = y == 0 || y == 8;
                // Only the outer ring is built, leaving the rooms hollow.
                if (!edgeX && !edgeY) continue;
                m.Set(x, y, z, edgeX && edgeY ? kBeam : kWall);
            }
    // The door in the middle of the front, windows either side and on the flanks.
    for (int z = 1; z <= 3; ++z) m.Set(5, 0, z, kDoor);
    for (int x : {2, 3, 7, 8}) m.Set(x, 0, 3, kGlass);
    for (int y : {3, 5}) m.Set(0, y, 3, kGlass), m.Set(10, y, 3, kGlass);
    for (int x : {2, 8}) m.Set(x, 8, 3, kGlass);
    // A gable roof with its ridge along x, gables filled with wall.
    for (int k = 0; k <= 4; ++k) {
        // Each step moves both slopes one cell inward and one up: k = 0 covers y = 0 and 8 at z =
        // 5, replacing the top wall row, and k = 4 joins them at y = 4, z = 9.
        int z = 5 + k;
        for (int x = 0; x < 11; ++x) {
            m.Set(x, k, z, kRoof);
            m.Set(x, 8 - k, z, kRoof);
        }
        for (int y = k + 1; y < 8 - k; ++y) {
            m.Set(0, y, z, kWall);
            m.Set(10, y, z, kWall);
        }
    }
    // The back slope passes y = 6 at z = 7, so the chimney replaces that roof cell and rises to
    // the grid's top layer.
    for (int z = 7; z <= 9; ++z) m.Set(8, 6, z, kChimney);
    return m;
}

Model Tree() {
    Model m{5, 5, 8, {}};
    for (int z = 0; z < 5; ++z) m.Set(2, 2, z, kTrunk);
    for (int z = 3; z < 8; ++z)
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                int dx = x - 2, dy = y - 2, dz = z - 5;
                // Squared distance from (2, 2, 5): offset (2, 1, 1) gives 6 and stays, (2, 2, 0)
                // gives 8 and is cut, which rounds the crown.
                if (dx * dx + dy * dy + dz * dz > 6) continue;
                // Keeps the trunk cells at z = 3 and 4 from being overwritten by leaves.
                if (x == 2 && y == 2 && z < 5) continue;
                m.Set(x, y, z, (x + y + z) % 3 == 0 ? kLeafDark : kLeaf);
            }
    return m;
}

// On the editor's default palette: 1 white, 9 a pale tan, 36 red.
Model Toadstool() {
    Model m{7, 7, 6, {}};
    for (int z = 0; z < 3; ++z)
        for (int x = 2; x <= 4; ++x)
            for (int y = 2; y <= 4; ++y) m.Set(x, y, z, 9);
    for (int z = 3; z <= 4; ++z)
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y) {
                int dx = x - 3, dy = y - 3;
                // The cap's lower layer is wider: offset (3, 1) gives 10 and fits there, while the
                // upper layer reaches only (2, 1).
                int r = z == 3 ? 10 : 5;
                if (dx * dx + dy * dy > r) continue;
                // Remainders scatter the white spots repeatably: at z = 3, cell (1, 1) gives 1 and
                // is white.
                bool dot = (z == 4 && (x + 2 * y) % 4 == 0) || (z == 3 && (x * y) % 5 == 1);
                m.Set(x, y, z, dot ? 1 : 36);
            }
    m.Set(3, 3, 5, 36);
    return m;
}

// Qubicle's axes: x right, y up, z toward the viewer.
bool WriteAppleTree(const std::string& path) {
    const int sx = 7, sy = 10, sz = 7;
    std::vector<Rgb> colours = {{110, 76, 44}, {64, 140, 48}, {44, 100, 36}, {200, 40, 36}};
    std::vector<std::tuple<int, int, int, int>> voxels;
    for (int y = 0; y < 5; ++y) voxels.push_back({3, y, 3, 0});
    for (int y = 4; y < 10; ++y)
        for (int x = 0; x < sx; ++x)
            for (int z = 0; z < sz; ++z) {
                int dx = x - 3, dy = y - 6, dz = z - 3;
                // Doubling the height term flattens the crown: it reaches 3 cells sideways but
                // only 2 up or down.
                if (dx * dx + dy * dy * 2 + dz * dz > 11) continue;
                // Unlike Model, this list does not merge positions, so the trunk cell at y = 4
                // must be skipped or it would appear twice.
                if (x == 3 && z == 3 && y < 5) continue;
                // Apples stay at least 2 cells from the trunk's axis. Cell (0, 6, 3) sums to 33, a
                // multiple of 11, and becomes one.
                bool apple = (x * 7 + y * 3 + z * 5) % 11 == 0 && (dx * dx + dz * dz >= 4);
                voxels.push_back({x, y, z, apple ? 3 : ((x + y + z) % 3 == 0 ? 2 : 1)});
            }
    std::ofstream f(path);
    f << "Qubicle Exchange Format\nVersion 0.2\nwww.minddesk.com\n";
    f << sx << ' ' << sy << ' ' << sz << '\n' << colours.size() << '\n';
    char line[64];
    for (const Rgb& c : colours) {
        // Colours go out as fractions of 1, so 110 becomes 0.431373.
        std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", c.r / 255.0, c.g / 255.0, c.b / 255.0);
        f << line;
    }
    for (auto [x, y, z, c] : voxels) f << x << ' ' << y << ' ' << z << ' ' << c << " 1\n";
    return static_cast<bool>(f);
}

}  // namespace

int main() {
    const std::string dir = std::string(BLOCKYARD_ASSETS_DIR) + "/models/voxel/";
    // Each centre's height is half its model's, 5 of 10 and 4 of 8, so both stand on the same
    // ground.
    bool ok =
        WriteVox(dir + "cottage.vox", {Cottage(), Tree()}, &kCottagePalette, {"0 0 5", "9 1 4"});
    // The call comes before "&& ok" so that this file is still attempted after an earlier failure.
    ok = WriteVox(dir + "toadstool.vox", {Toadstool()}, nullptr, {}) && ok;
    ok = WriteAppleTree(dir + "apple_tree.qef") && ok;
    if (!ok) {
        std::fprintf(stderr, "cannot write the models under %s\n", dir.c_str());
        return 1;
    }
    std::printf("wrote %scottage.vox, toadstool.vox, apple_tree.qef\n", dir.c_str());
    return 0;
}
