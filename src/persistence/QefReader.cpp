/*
 * Parses the text in one forward pass: a line cursor hands out lines and counts them, and a field
 * cursor splits a single line into numbers. Both work on views into the caller's text and copy
 * nothing. The size and colour count are read first because the later lines are checked against
 * them. The first fault ends the read with a failure, so a caller gets either a whole model or an
 * error text.
 */
#include "persistence/QefReader.h"

#include <charconv>
#include <cmath>
#include <string>

namespace by {

namespace {

// Walks the text line by line, counting lines for the error texts.
class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {}

    // The next line that is not blank; false at the end of the text.
    bool NextFilled(std::string_view& line) {
        // Skipped blank lines still pass through Next and are counted, so error texts name the
        // line an editor shows.
        while (Next(line))
            if (line.find_first_not_of(" \t") != std::string_view::npos) return true;
        return false;
    }
    // Hands out blank lines too. A line end at the very end of the text starts no further line:
    // "a\n" gives one line, then false.
    bool Next(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        size_t end = text_.find('\n', at_);
        // A last line without a line end is still taken; at_ then lands past the text, which stops
        // the next call.
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(at_, end - at_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at_ = end + 1;
        ++number_;
        return true;
    }
    size_t number() const { return number_; }

  private:
    std::string_view text_;
    size_t at_ = 0;
    size_t number_ = 0;
};

// The blank-separated fields of a line, read one by one.
class Fields {
  public:
    explicit Fields(std::string_view line) : line_(line) {}

    // The whole field must be used up, so "12x" and "1.5" fail, as does a number too large for
    // long. Callers may use v only after true.
    bool Int(long& v) {
        std::string_view f;
        if (!Next(f)) return false;
        auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
        return ec == std::errc() && end == f.data() + f.size();
    }
    // from_chars accepts "nan" and "inf", and NaN would slip through the caller's range test
    // because both of its comparisons are false; hence the finite test here.
    bool Real(double& v) {
        std::string_view f;
        if (!Next(f)) return false;
        auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
        return ec == std::errc() && end == f.data() + f.size() && std::isfinite(v);
    }
    // Consumes a field if there is one, so it belongs after the last value of a line. Trailing
    // blanks do not count as a field.
    bool AtEnd() {
        std::string_view f;
        return !Next(f);
    }

  private:
    bool Next(std::string_view& f) {
        size_t start = line_.find_first_not_of(" \t", at_);
        if (start == std::string_view::npos) return false;
        size_t end = line_.find_first_of(" \t", start);
        if (end == std::string_view::npos) end = line_.size();
        f = line_.substr(start, end - start);
        at_ = end;
        return true;
    }

    std::string_view line_;
    size_t at_ = 0;
};

// Names the line last handed out, so it must be called before the next one is fetched.
std::string At(const Lines& lines, const std::string& what) {
    return "qef line " + std::to_string(lines.number()) + ": " + what;
}

// substr clips at the end of s, so a line shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

VoxelReadResult ReadQef(std::string_view text) {
    Lines lines(text);
    std::string_view line;
    // The header is read with Next, so a blank line takes up a header place instead of being
    // skipped. The first line must match exactly, even to trailing blanks.
    if (!lines.Next(line) || line != "Qubicle Exchange Format")
        return VoxelReadResult::Fail("not a Qubicle Exchange Format file");
    if (!lines.Next(line) || !StartsWith(line, "Version "))
        return VoxelReadResult::Fail(At(lines, "version line expected"));
    // The third header line has to be there, but its content is not looked at.
    if (!lines.Next(line)) return VoxelReadResult::Fail("qef: the file ends in its header");

    VoxelReadResult out;
    VoxelModel& m = out.model;
    long sx, sy, sz;
    if (!lines.NextFilled(line)) return VoxelReadResult::Fail("qef: the size line is missing");
    {
        Fields f(line);
        if (!f.Int(sx) || !f.Int(sy) || !f.Int(sz) || !f.AtEnd())
            return VoxelReadResult::Fail(At(lines, "size line \"x y z\" expected"));
    }
    constexpr long kAxis = VoxelLimits::kMaxModelAxis;
    // Tested while the values are still long, before they are narrowed to int.
    if (sx < 1 || sy < 1 || sz < 1 || sx > kAxis || sy > kAxis || sz > kAxis)
        return VoxelReadResult::Fail(
            At(lines, "size must be 1 to " + std::to_string(kAxis) + " on each axis"));
    m.size_x = static_cast<int>(sx), m.size_y = static_cast<int>(sy),
    m.size_z = static_cast<int>(sz);

    long colours;
    if (!lines.NextFilled(line)) return VoxelReadResult::Fail("qef: the colour count is missing");
    {
        Fields f(line);
        if (!f.Int(colours) || !f.AtEnd())
            return VoxelReadResult::Fail(At(lines, "colour count expected"));
    }
    if (colours < 1 || colours > static_cast<long>(VoxelLimits::kMaxPalette))
        return VoxelReadResult::Fail(
            At(lines, "colour count must be 1 to " + std::to_string(VoxelLimits::kMaxPalette)));
    // Each colour needs a line of at least six bytes, so a lying count is caught before the
    // palette is made.
    if (static_cast<size_t>(colours) > text.size() / 6)
        return VoxelReadResult::Fail("qef: fewer colour lines than the count says");
    // By now the count is bounded by the palette limit and by the length of the text, which also
    // bounds this allocation.
    m.palette.reserve(static_cast<size_t>(colours));
    for (long i = 0; i < colours; ++i) {
        if (!lines.NextFilled(line))
            return VoxelReadResult::Fail("qef: fewer colour lines than the count says");
        Fields f(line);
        double c[3];
        if (!f.Real(c[0]) || !f.Real(c[1]) || !f.Real(c[2]) || !f.AtEnd())
            return VoxelReadResult::Fail(At(lines, "colour \"r g b\" expected"));
        uint8_t rgb[3];
        for (int k = 0; k < 3; ++k) {
            if (c[k] < 0.0 || c[k] > 1.0)
                return VoxelReadResult::Fail(At(lines, "colour values must be 0 to 1"));
            // Rounds to the nearest step: 0.5 gives 127.5 and so 128, and 1.0 gives 255. The range
            // test above keeps the result within a byte.
            rgb[k] = static_cast<uint8_t>(std::lround(c[k] * 255.0));
        }
        m.palette.push_back({rgb[0], rgb[1], rgb[2]});
    }

    // The format gives no voxel count, so lines are read until the text ends. No voxel line at all
    // still gives a good, empty model, and a repeated position is stored twice.
    while (lines.NextFilled(line)) {
        Fields f(line);
        long x, y, z, colour, mask;
        if (!f.Int(x) || !f.Int(y) || !f.Int(z) || !f.Int(colour) || !f.Int(mask) || !f.AtEnd())
            return VoxelReadResult::Fail(At(lines, "voxel \"x y z colour mask\" expected"));
        // The z flip below relies on this range: with sz 4, z 0 becomes 3 and z 3 becomes 0, never
        // negative.
        if (x < 0 || y < 0 || z < 0 || x >= sx || y >= sy || z >= sz)
            return VoxelReadResult::Fail(At(lines, "voxel outside the size"));
        if (colour < 0 || colour >= colours)
            return VoxelReadResult::Fail(At(lines, "colour index outside the colour list"));
        // The mask is checked but not stored, so a voxel is kept whatever its mask says.
        if (mask < 0 || mask > 255) return VoxelReadResult::Fail(At(lines, "bad visibility mask"));
        if (m.voxels.size() >= VoxelLimits::kMaxVoxels)
            return VoxelReadResult::Fail("qef: more voxels than " +
                                         std::to_string(VoxelLimits::kMaxVoxels));
        // Qubicle's z comes toward the viewer; the world's goes away.
        m.voxels.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                            static_cast<uint16_t>(sz - 1 - z), static_cast<uint16_t>(colour)});
    }
    out.ok = true;
    return out;
}

}  // namespace by
