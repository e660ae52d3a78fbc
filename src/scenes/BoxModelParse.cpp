/*
 * Reads a box model from JSON and either returns a complete model or a message saying what is
 * wrong and where. LoadAsset checks the name and the file's size, then hands the text to Parse.
 * Parse reads each part with PartOf, which reads its boxes with BoxOf, and Linked then turns
 * parent names into indices and sorts the parts. The helpers report a bad file by throwing Fault,
 * which Parse catches, so callers see only an empty result and the error text. The meshes are made
 * last, from parts that have passed every check.
 */
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "platform/app/Assets.h"
#include "scenes/BoxModel.h"

namespace by {

namespace {

using nlohmann::json;

// Carries a message about the file's contents up to Parse, which puts the file name in front of
// it.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Keys a file does not know are refused: a misspelt "colour" would otherwise silently fall
// back to white.
void OnlyKeys(const json& object, std::initializer_list<std::string_view> known,
              const std::string& where) {
    // Linear search through the known keys is enough here, as the lists hold at most four.
    for (const auto& item : object.items()) {
        bool ok = false;
        for (std::string_view k : known) ok = ok || item.key() == k;
        if (!ok) throw Fault(where + ": unknown key \"" + item.key() + "\"");
    }
}

// The reference points into object, so it is good only as long as the parsed JSON lives.
const json& Required(const json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) throw Fault(where + ": no \"" + key + "\"");
    return *it;
}

Vector3 Point(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) throw Fault(where + " is not a list of three numbers");
    float out[3];
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number()) throw Fault(where + " is not a list of three numbers");
        double d = v[i].get<double>();
        // The check is made on the double, before narrowing to float, and refuses infinities as
        // well as far-off points.
        if (!std::isfinite(d) || std::fabs(d) > BoxModel::kMaxCoordinate)
            throw Fault(where + " is out of range (at most " +
                        std::to_string(static_cast<int>(BoxModel::kMaxCoordinate)) +
                        " blocks each way)");
        out[i] = static_cast<float>(d);
    }
    return {out[0], out[1], out[2]};
}

// Gives -1 for anything but a hex digit, which ColourOf turns into a Fault.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ColourOf(const json& v, const std::string& where) {
    const std::string* s = v.is_string() ? v.get_ptr<const std::string*>() : nullptr;
    if (!s || s->size() != 7 || (*s)[0] != '#')
        throw Fault(where + ": \"color\" is not of the form \"#rrggbb\"");
    uint32_t rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        int d = HexDigit((*s)[i]);
        if (d < 0) throw Fault(where + ": \"color\" is not of the form \"#rrggbb\"");
        // Each digit shifts the earlier ones up by four bits: "#ff8000" runs through 0xf, 0xff,
        // 0xff8 and so on to 0xff8000.
        rgb = rgb * 16 + static_cast<uint32_t>(d);
    }
    return Color::Hex(rgb);
}

void CellOf(const json& v, BoxModel::Box& box, const std::string& where) {
    constexpr int kCells = 16;  // the atlas is 16 x 16 cells
    bool ok = v.is_array() && v.size() == 2 && v[0].is_number_integer() && v[1].is_number_integer();
    if (ok) {
        // Read as long long so that a large number is compared with the range before it is cut
        // down to int.
        long long c = v[0].get<long long>(), r = v[1].get<long long>();
        ok = c >= 0 && c < kCells && r >= 0 && r < kCells;
        box.column = static_cast<int>(c);
        box.row = static_cast<int>(r);
    }
    if (!ok) throw Fault(where + ": \"atlas\" is not a cell [column, row] of 0 to 15");
    box.textured = true;
}

BoxModel::Box BoxOf(const json& b, const std::string& where) {
    if (!b.is_object()) throw Fault(where + " is not an object");
    OnlyKeys(b, {"min", "max", "color", "atlas"}, where);
    BoxModel::Box box;
    box.min = Point(Required(b, "min", where), where + " \"min\"");
    box.max = Point(Required(b, "max", where), where + " \"max\"");
    const char* axes = "xyz";
    // Equal values are refused too: every box must have some thickness on each axis, or faces
    // would collapse to lines.
    for (int i = 0; i < 3; ++i)
        if (!(box.max[i] > box.min[i]))
            throw Fault(where + ": \"max\" is not above \"min\" on " + axes[i]);
    // Either key will do and both may be given. The tests must come before b["color"] and
    // b["atlas"], since looking up a missing key in a const json object is undefined.
    bool coloured = b.contains("color"), textured = b.contains("atlas");
    if (!coloured && !textured) throw Fault(where + ": neither \"color\" nor \"atlas\"");
    if (coloured) box.color = ColourOf(b["color"], where);
    if (textured) CellOf(b["atlas"], box, where);
    return box;
}

// A part as read, with its parent still a name, because the parent may stand later in the file and
// has no final index yet.
struct ReadPart {
    BoxModel::Part part;
    std::string parent;  // empty for the root
};

ReadPart PartOf(const json& p, size_t index, int& boxesSoFar) {
    // Until the name is known, messages count parts from 1; after that they use the name.
    std::string where = "part " + std::to_string(index + 1);
    if (!p.is_object()) throw Fault(where + " is not an object");
    const json& name = Required(p, "name", where);
    // The size is in bytes, so a name with letters outside ASCII reaches the limit before 64
    // characters.
    if (!name.is_string() || name.get_ref<const std::string&>().empty() ||
        name.get_ref<const std::string&>().size() > 64)
        throw Fault(where + ": \"name\" is not a name of 1 to 64 characters");
    ReadPart out;
    out.part.name = name.get<std::string>();
    where = "part \"" + out.part.name + "\"";
    OnlyKeys(p, {"name", "parent", "pivot", "boxes"}, where);
    // A missing parent and a null one both mean the root. An empty string is refused, since
    // ReadPart uses it to mark the root.
    if (auto it = p.find("parent"); it != p.end() && !it->is_null()) {
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
            throw Fault(where + ": \"parent\" is not a part's name or null");
        out.parent = it->get<std::string>();
    }
    out.part.pivot = Point(Required(p, "pivot", where), where + " \"pivot\"");
    // Boxes are optional: a part without them can still serve as a joint for its children.
    if (auto it = p.find("boxes"); it != p.end()) {
        if (!it->is_array()) throw Fault(where + ": \"boxes\" is not a list");
        for (size_t i = 0; i < it->size(); ++i) {
            // The counter runs on across all parts, so the limit holds for the whole model and
            // stops the reading at the first box too many.
            if (++boxesSoFar > BoxModel::kMaxBoxes)
                throw Fault("more than " + std::to_string(BoxModel::kMaxBoxes) + " boxes");
            out.part.boxes.push_back(BoxOf((*it)[i], where + " box " + std::to_string(i + 1)));
        }
    }
    return out;
}

// Links parents by index and orders the parts so every parent comes before its children.
std::vector<BoxModel::Part> Linked(std::vector<ReadPart> read) {
    std::vector<std::string> roots;
    for (size_t i = 0; i < read.size(); ++i) {
        // Names must be unique because parents are looked up by name, here and in indexOf.
        for (size_t j = 0; j < i; ++j)
            if (read[j].part.name == read[i].part.name)
                throw Fault("two parts are named \"" + read[i].part.name + "\"");
        if (read[i].parent.empty()) roots.push_back(read[i].part.name);
    }
    // With unknown parents ruled out here, a part left over after the ordering below can only be
    // in a loop or hang below one.
    for (const ReadPart& r : read) {
        if (r.parent.empty()) continue;
        bool known = false;
        for (const ReadPart& other : read) known = known || other.part.name == r.parent;
        if (!known)
            throw Fault("part \"" + r.part.name + "\": unknown parent \"" + r.parent + "\"");
    }
    if (roots.empty()) throw Fault("every part has a parent: their parents form a loop");
    if (roots.size() > 1)
        throw Fault("more than one part without a parent (\"" + roots[0] + "\", \"" + roots[1] +
                    "\"): a model has one root part");

    std::vector<BoxModel::Part> out;
    std::vector<bool> placed(read.size(), false);
    auto indexOf = [&](const std::string& name) {
        for (size_t k = 0; k < out.size(); ++k)
            if (out[k].name == name) return static_cast<int>(k);
        return -1;
    };
    // Each pass places the parts whose parent is already in out, until a pass places none. For
    // hand (parent arm), arm (parent body), body, the first pass places body as 0, the second arm
    // as 1, the third hand as 2, and the fourth ends the loop.
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = 0; i < read.size(); ++i) {
            if (placed[i]) continue;
            int parent = read[i].parent.empty() ? -1 : indexOf(read[i].parent);
            if (!read[i].parent.empty() && parent < 0) continue;
            // The part is moved away, so from here on its name is to be found only in out; placed
            // keeps later passes off the empty entry.
            out.push_back(std::move(read[i].part));
            out.back().parent = parent;
            placed[i] = progress = true;
        }
    }
    for (size_t i = 0; i < read.size(); ++i)
        if (!placed[i]) throw Fault("part \"" + read[i].part.name + "\": its parents form a loop");
    return out;
}

// Without slashes or dots in the name, the path that AssetPath builds stays inside models/objects.
bool GoodName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

std::string BoxModel::AssetPath(const std::string& name) {
    return "models/objects/" + name + ".json";
}

// On failure error holds the file name and the reason; on success it is left as it was.
std::optional<BoxModel> BoxModel::Parse(const std::string& text, const std::string& file,
                                        std::string& error) {
    try {
        if (text.size() > kMaxFileBytes) throw Fault("larger than 1 MB");
        json root;
        // Caught apart from other errors so that the message says the text is not JSON at all.
        try {
            root = json::parse(text);
        } catch (const json::exception& e) {
            throw Fault(std::string("not valid JSON (") + e.what() + ")");
        }
        if (!root.is_object()) throw Fault("not a JSON object");
        // "source" is allowed but not read.
        OnlyKeys(root, {"source", "parts"}, "the model");
        const json& parts = Required(root, "parts", "the model");
        if (!parts.is_array() || parts.empty()) throw Fault("\"parts\" is not a list of parts");
        if (parts.size() > static_cast<size_t>(kMaxParts))
            throw Fault("more than " + std::to_string(kMaxParts) + " parts");
        std::vector<ReadPart> read;
        int boxes = 0;
        for (size_t i = 0; i < parts.size(); ++i) read.push_back(PartOf(parts[i], i, boxes));
        BoxModel model;
        // "models/objects/oak_chair.json" gives the name "oak_chair", which the meshes take over.
        model.name_ = std::filesystem::path(file).stem().string();
        model.parts_ = Linked(std::move(read));
        if (boxes == 0) throw Fault("no boxes");
        // Needs name_ and the linked parts_ in place, as it names meshes after both and follows
        // the parent indices.
        model.MakeMeshes();
        return model;
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return std::nullopt;
    }
}

std::optional<BoxModel> BoxModel::LoadAsset(const std::string& name, std::string& error) {
    if (!GoodName(name)) {
        error = "\"" + name + "\" is not a model name (lower-case letters, digits, underscores)";
        return std::nullopt;
    }
    std::string asset = AssetPath(name);
    std::error_code ec;
    // The overload with an error code reports a missing file through ec instead of throwing, which
    // matters as no try block surrounds it.
    auto size = std::filesystem::file_size(Assets::Path(asset), ec);
    if (ec) {
        error = asset + ": cannot be read";
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is not loaded into memory first.
    if (size > kMaxFileBytes) {
        error = asset + ": larger than 1 MB";
        return std::nullopt;
    }
    std::optional<std::string> text = Assets::ReadText(asset);
    if (!text) {
        error = asset + ": cannot be read";
        return std::nullopt;
    }
    return Parse(*text, asset, error);
}

int BoxModel::FindPart(const std::string& partName) const {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i].name == partName) return static_cast<int>(i);
    return -1;
}

// Adds up the pivots from the part to the root, whose parent is -1: a child at (0.5, 0, 0) under a
// root at (0, 1, 0) gives (0.5, 1, 0). The walk ends because a parent's index is lower than its
// child's.
Vector3 BoxModel::PivotInModel(int part) const {
    Vector3 p = Vector3::zero();
    for (int i = part; i >= 0; i = parts_[static_cast<size_t>(i)].parent)
        p += parts_[static_cast<size_t>(i)].pivot;
    return p;
}

int BoxModel::boxCount() const {
    int n = 0;
    for (const Part& p : parts_) n += static_cast<int>(p.boxes.size());
    return n;
}

}  // namespace by
