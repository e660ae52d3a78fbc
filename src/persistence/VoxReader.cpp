/*
 * Turns the bytes of a MagicaVoxel file into one VoxelModel with its palette, or a failure with a
 * message. ReadVox goes through the chunks under MAIN once, noting where each model's voxels lie
 * and collecting scene nodes and colours. WalkScene then turns the nodes into placements; when it
 * finds none, the models are set in a row. The placed voxels are visited twice, first for their
 * bounds and then to write them out, moved so that the lowest cell is at zero. Chunk sizes and
 * voxel counts are checked against the bytes left before they are used.
 */
#include "persistence/VoxReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace by {

namespace {

// Little-endian fields from a byte range that knows where it ends.
class Bytes {
  public:
    // Positions count from the start of the whole span even for a sub-range, so at() of a chunk's
    // reader is an offset into the file.
    Bytes(std::span<const uint8_t> b, size_t at = 0, size_t end = std::string_view::npos)
        : b_(b), at_(at), end_(end > b.size() ? b.size() : end) {}

    // Without the test an at_ beyond end_ would wrap the unsigned difference into a huge number.
    size_t left() const { return at_ < end_ ? end_ - at_ : 0; }
    size_t at() const { return at_; }

    // A failed read moves nothing and leaves v as it was. The bytes 01 02 00 00 give 1 + 2 * 256 =
    // 513 on any host: the shifts fix the byte order, and memcpy only carries the bits over into
    // the signed type.
    bool Int(int32_t& v) {
        if (left() < 4) return false;
        uint32_t u = uint32_t(b_[at_]) | uint32_t(b_[at_ + 1]) << 8 | uint32_t(b_[at_ + 2]) << 16 |
                     uint32_t(b_[at_ + 3]) << 24;
        std::memcpy(&v, &u, 4);
        at_ += 4;
        return true;
    }
    bool Tag(std::array<char, 4>& id) {
        if (left() < 4) return false;
        std::memcpy(id.data(), &b_[at_], 4);
        at_ += 4;
        return true;
    }
    // The view points into the file bytes. A negative length is refused before the cast to size_t,
    // which would make it enormous.
    bool String(std::string_view& s) {
        int32_t n;
        if (!Int(n) || n < 0 || static_cast<size_t>(n) > left()) return false;
        s = std::string_view(reinterpret_cast<const char*>(&b_[at_]), static_cast<size_t>(n));
        at_ += static_cast<size_t>(n);
        return true;
    }
    // A DICT: a count and that many key / value strings. Only the keys asked for are kept.
    bool Dict(std::map<std::string, std::string>* keep) {
        int32_t n;
        // Each pair takes at least two four-byte lengths, so more than left() / 8 pairs cannot
        // fit.
        if (!Int(n) || n < 0 || static_cast<size_t>(n) > left() / 8) return false;
        for (int32_t i = 0; i < n; ++i) {
            std::string_view key, value;
            if (!String(key) || !String(value)) return false;
            if (keep && (key == "_t" || key == "_r")) (*keep)[std::string(key)] = value;
        }
        return true;
    }

  private:
    std::span<const uint8_t> b_;
    size_t at_, end_;
};

// One SIZE and the XYZI that belongs to it. filled is kept apart from count because an XYZI may
// hold zero voxels and still complete its model.
struct Model {
    int sx = 0, sy = 0, sz = 0;
    size_t voxels = 0;  // where its XYZI entries start in the file, four bytes each
    size_t count = 0;
    bool filled = false;
};

// A quarter-turn matrix and a translation, in MagicaVoxel's axes.
struct Transform {
    std::array<std::array<int, 3>, 3> r{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    std::array<long long, 3> t{0, 0, 0};

    // Composes the two so that the result's Apply(v) equals Apply(child.Apply(v)): the child acts
    // first, then this transform turns and moves what comes out. The child's offset is therefore
    // turned too, which is why the order of the two matters.
    Transform Then(const Transform& child) const {
        Transform out;
        for (int i = 0; i < 3; ++i) {
            out.t[i] = t[i];
            for (int j = 0; j < 3; ++j) {
                out.r[i][j] = 0;
                for (int k = 0; k < 3; ++k) out.r[i][j] += r[i][k] * child.r[k][j];
                out.t[i] += r[i][j] * child.t[j];
            }
        }
        return out;
    }
    std::array<long long, 3> Apply(const std::array<long long, 3>& v) const {
        std::array<long long, 3> out{};
        for (int i = 0; i < 3; ++i)
            out[i] = t[i] + r[i][0] * v[0] + r[i][1] * v[1] + r[i][2] * v[2];
        return out;
    }
};

enum class NodeKind { Transform, Group, Shape };

// The ids in children may name nodes that come later in the file or not at all, so they are looked
// up only in WalkScene, once the chunks have been read.
struct Node {
    NodeKind kind = NodeKind::Group;
    Transform transform;        // nTRN
    std::vector<int> children;  // nTRN (one), nGRP (any)
    int model = -1;             // nSHP
};

// The rotation byte: the column of the one entry of rows 0 and 1, and a sign bit per row.
// A byte that is no rotation leaves the model unturned.
void ReadRotation(std::string_view text, Transform& tr) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || v < 0 || v > 127) return;
    // Bits 0-1 and 2-3 are the columns, bits 4 to 6 the signs of rows 0 to 2. The value 4 gives
    // columns 0, 1, 2 and no minus: unturned. The value 17 gives columns 1, 0, 2 with row 0
    // negative, so (x, y, z) becomes (-y, x, z).
    int c0 = v & 3, c1 = (v >> 2) & 3;
    // There is no column 3, and two rows sharing a column would flatten the model.
    if (c0 > 2 || c1 > 2 || c0 == c1) return;
    // The three columns are 0, 1 and 2 in some order and add up to 3, which leaves this one for
    // row 2.
    int c2 = 3 - c0 - c1;
    const int cols[3] = {c0, c1, c2};
    for (int i = 0; i < 3; ++i) {
        tr.r[i] = {0, 0, 0};
        tr.r[i][cols[i]] = (v >> (4 + i)) & 1 ? -1 : 1;
    }
}

// Takes up to three numbers parted by blanks. At the first bad or too large one it stops: the axes
// already read stay set, the others keep what tr held.
void ReadTranslation(std::string_view text, Transform& tr) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 3; ++i) {
        while (p < end && *p == ' ') ++p;
        long long v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        // Far-flung parts would only be refused by the size check: keep the numbers small.
        if (ec != std::errc() || v < -(1LL << 20) || v > (1LL << 20)) return;
        tr.t[i] = v;
        p = next;
    }
}

// Makes a chunk tag fit for a message, since a damaged file can hold any bytes there.
std::string Chunk(const std::array<char, 4>& id) {
    std::string s(id.data(), 4);
    for (char& c : s)
        if (c < 32 || c > 126) c = '?';
    return s;
}

// Visits each placed model: visit(model index, transform). Loops, deep nests and graphs that
// reach the same nodes over and over (2^64 paths through 64 groups) end the walk.
constexpr int kMaxSceneDepth = 64;
constexpr long kMaxSceneVisits = 1 << 16;

template <class Visit>
void WalkScene(const std::map<int, Node>& nodes, int id, const Transform& parent, int depth,
               long& visits, Visit& visit) {
    // visits is one counter for the whole walk, and ids that lead to no node count as well.
    // Reaching a limit is no error: placements already found are kept.
    if (depth > kMaxSceneDepth || ++visits > kMaxSceneVisits) return;
    auto it = nodes.find(id);
    if (it == nodes.end()) return;
    const Node& n = it->second;
    switch (n.kind) {
        case NodeKind::Transform: {
            Transform here = parent.Then(n.transform);
            for (int c : n.children) WalkScene(nodes, c, here, depth + 1, visits, visit);
            break;
        }
        case NodeKind::Group:
            for (int c : n.children) WalkScene(nodes, c, parent, depth + 1, visits, visit);
            break;
        case NodeKind::Shape:
            // A shape has no transform of its own; it stands where the transform nodes above it
            // have put it.
            if (n.model >= 0) visit(n.model, parent);
            break;
    }
}

// One appearance of a model in the scene. A model reached by several paths gets one of these for
// each.
struct Placement {
    int model;
    Transform transform;
};

// The fourth byte, alpha, is dropped.
VoxelColour FromRgba(const uint8_t* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

// Built at the first call and kept until the program ends, so the pointer stays valid. It leads to
// 256 entries, indexed directly by a voxel's colour.
const VoxelColour* VoxDefaultPalette() {
    static const std::array<VoxelColour, 256> palette = [] {
        std::array<VoxelColour, 256> p{};
        // The editor's palette: a 6 x 6 x 6 cube of colours from white down (red slowest, blue
        // fastest) without black, then ten shades each of red, green, blue and grey.
        const uint8_t steps[6] = {0xff, 0xcc, 0x99, 0x66, 0x33, 0x00};
        const uint8_t ramp[10] = {0xee, 0xdd, 0xbb, 0xaa, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
        // Colour 0 means an empty voxel, so filling starts at 1. The cube gives 6 * 6 * 6 - 1 =
        // 215 colours for 1 to 215, and the four ramps give 40 more for 216 to 255, which fills
        // the array exactly.
        size_t i = 1;
        for (uint8_t r : steps)
            for (uint8_t g : steps)
                for (uint8_t b : steps)
                    if (r || g || b) p[i++] = {r, g, b};
        for (uint8_t v : ramp) p[i++] = {v, 0, 0};
        for (uint8_t v : ramp) p[i++] = {0, v, 0};
        for (uint8_t v : ramp) p[i++] = {0, 0, v};
        for (uint8_t v : ramp) p[i++] = {v, v, v};
        return p;
    }();
    return palette.data();
}

VoxelReadResult ReadVox(std::span<const uint8_t> bytes) {
    Bytes file(bytes);
    std::array<char, 4> id;
    int32_t version;
    if (!file.Tag(id) || std::memcmp(id.data(), "VOX ", 4) != 0 || !file.Int(version))
        return VoxelReadResult::Fail("not a MagicaVoxel file");
    int32_t mainContent, mainChildren;
    if (!file.Tag(id) || std::memcmp(id.data(), "MAIN", 4) != 0 || !file.Int(mainContent) ||
        !file.Int(mainChildren))
        return VoxelReadResult::Fail("vox: the MAIN chunk is missing");
    // Widened before adding, as the sum of two large int32_t values could overflow.
    if (mainContent < 0 || mainChildren < 0 ||
        uint64_t(mainContent) + uint64_t(mainChildren) > file.left())
        return VoxelReadResult::Fail("vox: MAIN runs past the end of the file");

    std::vector<Model> models;
    std::map<int, Node> nodes;
    std::array<VoxelColour, 256> palette;
    // These colours stay in force when the file brings no RGBA chunk.
    const VoxelColour* defaults = VoxDefaultPalette();
    std::copy(defaults, defaults + 256, palette.begin());
    size_t totalVoxels = 0;

    const size_t childStart = file.at() + static_cast<size_t>(mainContent);
    Bytes chunks(bytes, childStart, childStart + static_cast<size_t>(mainChildren));
    while (chunks.left() > 0) {
        int32_t content, children;
        if (!chunks.Tag(id) || !chunks.Int(content) || !chunks.Int(children))
            return VoxelReadResult::Fail("vox: a chunk header is cut short");
        if (content < 0 || children < 0 || uint64_t(content) + uint64_t(children) > chunks.left())
            return VoxelReadResult::Fail("vox: chunk " + Chunk(id) + " runs past the end of MAIN");
        const size_t start = chunks.at();
        // This reader ends with the chunk's own content, so a wrong count inside cannot make it
        // read on into the next chunk.
        Bytes c(bytes, start, start + static_cast<size_t>(content));
        const std::string_view name(id.data(), 4);
        const std::string bad = "vox: chunk " + Chunk(id) + " is damaged";

        if (name == "SIZE") {
            int32_t x, y, z;
            if (!c.Int(x) || !c.Int(y) || !c.Int(z)) return VoxelReadResult::Fail(bad);
            constexpr int kAxis = VoxelLimits::kMaxModelAxis;
            if (x < 1 || y < 1 || z < 1 || x > kAxis || y > kAxis || z > kAxis)
                return VoxelReadResult::Fail("vox: model size must be 1 to " +
                                             std::to_string(kAxis) + " on each axis");
            // Together with the test under XYZI this pairs the chunks one to one: a new model may
            // start only when the last one has its voxels.
            if (!models.empty() && !models.back().filled)
                return VoxelReadResult::Fail("vox: SIZE without its XYZI");
            if (models.size() >= VoxelLimits::kMaxModels)
                return VoxelReadResult::Fail("vox: more models than " +
                                             std::to_string(VoxelLimits::kMaxModels));
            models.push_back({x, y, z, 0, 0, false});
        } else if (name == "XYZI") {
            if (models.empty() || models.back().filled)
                return VoxelReadResult::Fail("vox: XYZI without its SIZE");
            int32_t n;
            if (!c.Int(n) || n < 0 || static_cast<size_t>(n) > c.left() / 4)
                return VoxelReadResult::Fail("vox: the voxel count is larger than its chunk");
            // Added up over the models, so the limit holds for the whole file. The scene needs its
            // own count later, as it can place one model many times.
            totalVoxels += static_cast<size_t>(n);
            if (totalVoxels > VoxelLimits::kMaxVoxels)
                return VoxelReadResult::Fail("vox: more voxels than " +
                                             std::to_string(VoxelLimits::kMaxVoxels));
            Model& m = models.back();
            // Only the offset is kept; the voxels are read from the file bytes again when they are
            // placed.
            m.voxels = c.at();
            m.count = static_cast<size_t>(n);
            m.filled = true;
            for (size_t i = 0; i < m.count; ++i) {
                const uint8_t* v = &bytes[m.voxels + 4 * i];
                // Coordinates start at 0, so a model 20 wide takes 0 to 19.
                if (v[0] >= m.sx || v[1] >= m.sy || v[2] >= m.sz)
                    return VoxelReadResult::Fail("vox: a voxel lies outside its model's size");
            }
        } else if (name == "RGBA") {
            // 256 entries of four bytes are required, but the last is not used: it would paint
            // index 256, one past the palette.
            if (c.left() < 1024) return VoxelReadResult::Fail(bad);
            // Entry i of the chunk paints colour index i + 1.
            for (int i = 0; i < 255; ++i) palette[i + 1] = FromRgba(&bytes[start + 4 * i]);
        } else if (name == "nTRN" || name == "nGRP" || name == "nSHP") {
            if (nodes.size() >= VoxelLimits::kMaxSceneNodes)
                return VoxelReadResult::Fail("vox: more scene nodes than " +
                                             std::to_string(VoxelLimits::kMaxSceneNodes));
            Node node;
            int32_t nodeId;
            if (!c.Int(nodeId) || !c.Dict(nullptr)) return VoxelReadResult::Fail(bad);
            if (name == "nTRN") {
                node.kind = NodeKind::Transform;
                int32_t child, reserved, layer, frames;
                if (!c.Int(child) || !c.Int(reserved) || !c.Int(layer) || !c.Int(frames) ||
                    frames < 0)
                    return VoxelReadResult::Fail(bad);
                node.children.push_back(child);
                // Only the attributes of the first frame are read. With no frames the node keeps
                // its unmoved, unturned transform.
                if (frames > 0) {
                    std::map<std::string, std::string> attrs;
                    if (!c.Dict(&attrs)) return VoxelReadResult::Fail(bad);
                    if (auto t = attrs.find("_t"); t != attrs.end())
                        ReadTranslation(t->second, node.transform);
                    if (auto r = attrs.find("_r"); r != attrs.end())
                        ReadRotation(r->second, node.transform);
                }
            } else if (name == "nGRP") {
                int32_t n;
                if (!c.Int(n) || n < 0 || static_cast<size_t>(n) > c.left() / 4)
                    return VoxelReadResult::Fail(bad);
                for (int32_t i = 0; i < n; ++i) {
                    int32_t child;
                    // The count check above has made sure of these bytes, so the result needs no
                    // test.
                    c.Int(child);
                    node.children.push_back(child);
                }
            } else {
                node.kind = NodeKind::Shape;
                int32_t n, model;
                if (!c.Int(n) || n < 0) return VoxelReadResult::Fail(bad);
                // Only the first model of a shape is taken. Without one, model stays -1 and the
                // walk passes over the node.
                if (n > 0) {
                    if (!c.Int(model)) return VoxelReadResult::Fail(bad);
                    node.model = model;
                }
            }
            // A repeated id replaces the earlier node.
            nodes[nodeId] = std::move(node);
        }
        // Anything else (PACK, MATL, LAYR, rOBJ, rCAM, NOTE, IMAP, ...) only looks after the
        // editor's own display.
        chunks = Bytes(bytes, start + static_cast<size_t>(content) + static_cast<size_t>(children),
                       childStart + static_cast<size_t>(mainChildren));
    }
    if (models.empty()) return VoxelReadResult::Fail("vox: the file holds no model");
    // The loop notices an unfilled SIZE only when another follows, so the last model is checked
    // here.
    if (!models.back().filled) return VoxelReadResult::Fail("vox: SIZE without its XYZI");

    // Where each model goes: by the scene graph when there is one, else side by side.
    std::vector<Placement> placed;
    size_t placedVoxels = 0;
    bool tooMany = false;
    // Voxels are counted before the placement is stored, and nothing more is stored once the limit
    // is passed. Model numbers the file does not have are ignored.
    auto visit = [&](int model, const Transform& tr) {
        if (model < 0 || static_cast<size_t>(model) >= models.size()) return;
        placedVoxels += models[static_cast<size_t>(model)].count;
        if (placedVoxels > VoxelLimits::kMaxVoxels) tooMany = true;
        if (!tooMany) placed.push_back({model, tr});
    };
    long visits = 0;
    // The walk starts at node 0. A file without scene nodes ends it at once, leaving placed empty
    // for the row below.
    WalkScene(nodes, 0, Transform{}, 0, visits, visit);
    if (tooMany)
        return VoxelReadResult::Fail("vox: more voxels than " +
                                     std::to_string(VoxelLimits::kMaxVoxels));
    if (placed.empty()) {
        long long x = 0;
        for (size_t i = 0; i < models.size(); ++i) {
            Transform tr;
            // Side by side along x, a cell apart, standing on z = 0.
            tr.t = {x + models[i].sx / 2, models[i].sy / 2, models[i].sz / 2};
            placed.push_back({static_cast<int>(i), tr});
            // Models 3 and 5 wide: the first is moved by 1 and covers 0 to 2, then x is 4, and the
            // second is moved by 4 + 2 = 6 and covers 4 to 8, leaving cell 3 free.
            x += models[i].sx + 1;
        }
    }

    // A voxel's place in the file's scene: its model is centred on its transform. Visits
    // every voxel that is not empty (colour 0) as visit(x, y, z, colour); unturned models, the
    // most common, take the short way.
    auto forEachVoxel = [&](auto&& visit) {
        for (const Placement& p : placed) {
            const Model& m = models[static_cast<size_t>(p.model)];
            const uint8_t* v = &bytes[m.voxels];
            const uint8_t* end = v + 4 * m.count;
            const Transform& tr = p.transform;
            // Each row has a single entry that is not zero, so three ones on the diagonal mean no
            // turn at all.
            const bool plain = tr.r[0][0] == 1 && tr.r[1][1] == 1 && tr.r[2][2] == 1;
            // Halves round down: a model 5 wide moved to 10 starts at 10 - 2 = 8 and covers 8 to
            // 12.
            const long long ox = tr.t[0] - m.sx / 2, oy = tr.t[1] - m.sy / 2,
                            oz = tr.t[2] - m.sz / 2;
            for (; v < end; v += 4) {
                if (v[3] == 0) continue;
                if (plain) {
                    visit(ox + v[0], oy + v[1], oz + v[2], v[3]);
                } else {
                    // The centre is taken off before the turn, because the matrix turns about the
                    // origin; otherwise the model would swing away from its place.
                    auto w = tr.Apply({v[0] - m.sx / 2, v[1] - m.sy / 2, v[2] - m.sz / 2});
                    visit(w[0], w[1], w[2], v[3]);
                }
            }
        }
    };
    long long lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool any = false;
    forEachVoxel([&](long long x, long long y, long long z, uint8_t) {
        // The first voxel sets both ends. Starting from the zeros instead would stretch the box to
        // the origin for a scene that lies far from it.
        if (!any) {
            lo[0] = hi[0] = x, lo[1] = hi[1] = y, lo[2] = hi[2] = z;
            any = true;
            return;
        }
        lo[0] = std::min(lo[0], x), hi[0] = std::max(hi[0], x);
        lo[1] = std::min(lo[1], y), hi[1] = std::max(hi[1], y);
        lo[2] = std::min(lo[2], z), hi[2] = std::max(hi[2], z);
    });
    if (!any) return VoxelReadResult::Fail("vox: the file holds no voxel");
    // Has to come before the casts below. The narrowing to uint16_t keeps its values only while
    // kMaxSceneAxis is at most 65536.
    for (int k = 0; k < 3; ++k)
        if (hi[k] - lo[k] + 1 > VoxelLimits::kMaxSceneAxis)
            return VoxelReadResult::Fail("vox: the models spread over more than " +
                                         std::to_string(VoxelLimits::kMaxSceneAxis) + " cells");

    VoxelReadResult out;
    VoxelModel& model = out.model;
    // MagicaVoxel's x, y, z (z up, y away from the front view) are the world's x, z, y: swapping
    // the two turns its right-handed axes into the world's left-handed ones without a mirror.
    model.size_x = static_cast<int>(hi[0] - lo[0] + 1);
    model.size_y = static_cast<int>(hi[2] - lo[2] + 1);
    model.size_z = static_cast<int>(hi[1] - lo[1] + 1);
    model.palette.assign(palette.begin(), palette.end());
    // An upper bound for a scene, since empty voxels were counted too. For models set in a row it
    // is 0, and the vector grows as it is filled.
    model.voxels.reserve(placedVoxels);
    forEachVoxel([&](long long x, long long y, long long z, uint8_t colour) {
        // With the lowest cell at (5, 6, 7), a voxel at file position (5, 7, 9) is written as (0,
        // 2, 1): the file's z offset becomes the height.
        model.voxels.push_back({static_cast<uint16_t>(x - lo[0]), static_cast<uint16_t>(z - lo[2]),
                                static_cast<uint16_t>(y - lo[1]), colour});
    });
    out.ok = true;
    return out;
}

}  // namespace by
