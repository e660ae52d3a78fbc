/*
 * Converts the world file and the objects file between their text lines and the game's records.
 * The Format functions build the whole text in one string, and the Read functions take lines that
 * are already split. Meaning comes from position alone: the line's index decides between settings,
 * player and change, and the field's place decides the value. A writer and its reader must
 * therefore change together. Reading stops at the first bad line and returns what was gathered
 * before it, along with the line's index and the reason.
 */
#include "persistence/WorldFile.h"

#include "persistence/SaveNumbers.h"
#include "persistence/TextLines.h"
#include "world/ChangeLog.h"

namespace by {

namespace sn = save_numbers;

namespace {

void Blank(std::string& out) {
    out += ' ';
}

void AppendQuaternion(std::string& out, const Quaternion& q) {
    for (float v : {q.x, q.y, q.z, q.w}) {
        Blank(out);
        sn::AppendFloat(out, v);
    }
}

// A CR LF line end, from a file edited elsewhere, is read like a plain one.
std::string_view WithoutCR(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The caller must have checked that f holds at least from + n fields; nothing here does. On
// failure the values before the bad one are already written to out.
bool Floats(const std::vector<std::string_view>& f, size_t from, size_t n, float* out) {
    for (size_t i = 0; i < n; ++i)
        if (!sn::ParseFloat(f[from + i], out[i])) return false;
    return true;
}

// A byte field: a whole number 0 to 255, written plain; a float-looking "5.0" is refused.
bool Byte(std::string_view field, uint8_t& out) {
    int v = 0;
    if (!sn::ParseInt(field, v) || v < 0 || v > 255) return false;
    out = static_cast<uint8_t>(v);
    return true;
}

// The next blank-separated field of a line from `at` on; empty at the line's end.
std::string_view NextField(std::string_view line, size_t& at) {
    while (at < line.size() && line[at] == ' ') ++at;
    size_t from = at;
    while (at < line.size() && line[at] != ' ') ++at;
    // At the line's end from equals line.size(), which substr accepts, giving an empty view. Only
    // a space separates, so a tab stays inside its field.
    return line.substr(from, at - from);
}

// A change line in one pass over its characters: the bulk of a big world file. False with
// the reason when it is short or holds a bad number.
bool ReadChangeLine(std::string_view line, Change& c, std::string& why) {
    // For "3 64 5 16 -32 7 1" the local cell is (3, 64, 5), the chunk origin (16, -32), the block
    // 7 and the rotation 1. Fields after the seventh are ignored. On failure c may be half filled,
    // so the caller must drop it.
    size_t at = 0;
    float v[5];
    for (float& x : v) {
        std::string_view f = NextField(line, at);
        if (f.empty()) {
            why = "a change line has fewer than 7 numbers";
            return false;
        }
        if (!sn::ParseFloat(f, x)) {
            why = "a change line holds a bad number";
            return false;
        }
    }
    // The two calls run left to right, each moving at forward, so the order of the names here is
    // the order in the file.
    std::string_view block = NextField(line, at), rot = NextField(line, at);
    if (block.empty() || rot.empty()) {
        why = "a change line has fewer than 7 numbers";
        return false;
    }
    if (!Byte(block, c.block) || !Byte(rot, c.rot)) {
        why = "a change line holds a bad number";
        return false;
    }
    c.pos = {v[0], v[1], v[2]};
    c.chunk = {v[3], v[4]};
    // Rotations are quarter turns: a hand-edited 5 is the same turn as 1.
    c.rot = static_cast<uint8_t>(c.rot & 3);
    return true;
}

}  // namespace

std::string FormatWorldFile(const WorldSettingsLine& s, const PlayerLine& player,
                            const ChangeLog& changes) {
    std::string out;
    // About 24 bytes a change line: one allocation for the whole file.
    out.reserve(160 + changes.size() * 26);
    sn::AppendInt(out, s.seed);
    out += s.flat_center ? " 1 " : " 0 ";
    sn::AppendInt(out, s.flat_center_height);
    Blank(out);
    sn::AppendInt(out, s.flat_center_size);
    out += '\n';
    sn::AppendFloat(out, player.position.x);
    Blank(out);
    sn::AppendFloat(out, player.position.y);
    Blank(out);
    sn::AppendFloat(out, player.position.z);
    AppendQuaternion(out, player.camera);
    AppendQuaternion(out, player.character);
    out += '\n';
    // Changes go out in the log's own order, and ReadWorldLines keeps that order in its list.
    for (const Change& c : changes) {
        sn::AppendFloat(out, c.pos.x);
        Blank(out);
        sn::AppendFloat(out, c.pos.y);
        Blank(out);
        sn::AppendFloat(out, c.pos.z);
        Blank(out);
        sn::AppendFloat(out, c.chunk.x);
        Blank(out);
        // The chunk has two components; its y carries the origin's z.
        sn::AppendFloat(out, c.chunk.y);
        Blank(out);
        sn::AppendInt(out, c.block);
        Blank(out);
        sn::AppendInt(out, c.rot);
        out += '\n';
    }
    return out;
}

WorldRead ReadWorldLines(const std::vector<std::string_view>& lines) {
    WorldRead r;
    // Returns a copy of r as it stands, so values set before the bad field survive, even those
    // from the same line.
    auto fail = [&r](size_t i, std::string why) {
        r.error_line = i;
        r.error = std::move(why);
        return r;
    };
    // The test also keeps the unsigned subtraction from wrapping when there are fewer than two
    // lines.
    if (lines.size() > 2) r.changes.reserve(lines.size() - 2);
    std::vector<std::string_view> f;
    std::string why;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i >= 2) {
            Change c;
            // An empty line here is an error, not a gap: it has fewer than 7 numbers. Callers must
            // leave out the empty piece after a final line end.
            if (!ReadChangeLine(WithoutCR(lines[i]), c, why)) return fail(i, why);
            r.changes.push_back(c);
            continue;
        }
        SplitFields(WithoutCR(lines[i]), f);
        if (i == 0) {
            int seed = 0;
            if (f.empty() || !sn::ParseInt(f[0], seed)) return fail(i, "no seed");
            r.seed = seed;
            // A seed on its own is a complete first line and leaves the flat centre values unset.
            // Once the switch is present, height and size must follow.
            if (f.size() < 2) continue;
            int v = 0;
            if (!sn::ParseInt(f[1], v)) return fail(i, "flat centre switch is no number");
            // Just 1 switches it on; any other whole number, such as 2, reads as off.
            r.flat_center = v == 1;
            if (f.size() < 3) return fail(i, "no flat centre height");
            if (!sn::ParseInt(f[2], v)) return fail(i, "flat centre height is no number");
            r.flat_center_height = v;
            if (f.size() < 4) return fail(i, "no flat centre size");
            if (!sn::ParseInt(f[3], v)) return fail(i, "flat centre size is no number");
            r.flat_center_size = v;
        } else {
            float v[11];
            if (f.size() < 11) return fail(i, "the player line has fewer than 11 numbers");
            if (!Floats(f, 0, 11, v)) return fail(i, "the player line holds a bad number");
            r.player =
                PlayerLine{{v[0], v[1], v[2]}, {v[3], v[4], v[5], v[6]}, {v[7], v[8], v[9], v[10]}};
        }
    }
    return r;
}

std::string FormatObjectsFile(const std::vector<SavedObject>& objects) {
    std::string out;
    out.reserve(objects.size() * 64);
    for (const SavedObject& o : objects) {
        sn::AppendInt(out, o.number);
        for (float v :
             {o.position.x, o.position.y, o.position.z, o.euler.x, o.euler.y, o.euler.z}) {
            Blank(out);
            sn::AppendFloat(out, v);
        }
        out += '\n';
    }
    return out;
}

ObjectsRead ReadObjectLines(const std::vector<std::string_view>& lines) {
    ObjectsRead r;
    std::vector<std::string_view> f;
    for (size_t i = 0; i < lines.size(); ++i) {
        SplitFields(WithoutCR(lines[i]), f);
        SavedObject o;
        float v[6];
        // The size test must come first, since the parsing after it reads f[0] to f[6].
        if (f.size() < 7 || !sn::ParseInt(f[0], o.number) || !Floats(f, 1, 6, v)) {
            r.error_line = i;
            r.error = f.size() < 7 ? "an object line has fewer than 7 numbers"
                                   : "an object line holds a bad number";
            return r;
        }
        o.position = {v[0], v[1], v[2]};
        o.euler = {v[3], v[4], v[5]};
        r.objects.push_back(o);
    }
    return r;
}

}  // namespace by
