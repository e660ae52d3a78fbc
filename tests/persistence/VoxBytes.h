#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace by::test {

// Builds .vox files for the tests, chunk by chunk, so that each case states just what it
// needs (and how it lies).
class VoxBytes {
  public:
    VoxBytes& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    VoxBytes& Tag(const std::string& t) {
        bytes.insert(bytes.end(), t.begin(), t.end());
        return *this;
    }
    VoxBytes& Str(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        return Tag(s);
    }
    VoxBytes& Dict(const std::vector<std::pair<std::string, std::string>>& kv) {
        U32(static_cast<uint32_t>(kv.size()));
        for (auto& [k, v] : kv) Str(k), Str(v);
        return *this;
    }
    VoxBytes& Raw(const std::vector<uint8_t>& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    // A chunk of this content and no children.
    VoxBytes& Chunk(const std::string& tag, const VoxBytes& content) {
        Tag(tag).U32(static_cast<uint32_t>(content.bytes.size())).U32(0);
        return Raw(content.bytes);
    }
    VoxBytes& Size(uint32_t x, uint32_t y, uint32_t z) {
        return Chunk("SIZE", VoxBytes().U32(x).U32(y).U32(z));
    }
    // Voxels as (x, y, z, colour index).
    VoxBytes& Xyzi(const std::vector<std::vector<uint8_t>>& voxels) {
        VoxBytes c;
        c.U32(static_cast<uint32_t>(voxels.size()));
        for (const auto& v : voxels) c.Raw(v);
        return Chunk("XYZI", c);
    }
    // The palette with colour index i + 1 at entry i; the rest black.
    VoxBytes& Rgba(const std::vector<std::vector<uint8_t>>& entries) {
        VoxBytes c;
        for (int i = 0; i < 256; ++i)
            c.Raw(i < static_cast<int>(entries.size()) ? entries[i]
                                                       : std::vector<uint8_t>{0, 0, 0, 255});
        return Chunk("RGBA", c);
    }
    // A transform node with one frame; t is "x y z", r the rotation byte ("" for none).
    VoxBytes& Trn(uint32_t id, uint32_t child, const std::string& t, const std::string& r = "") {
        std::vector<std::pair<std::string, std::string>> frame;
        if (!t.empty()) frame.push_back({"_t", t});
        if (!r.empty()) frame.push_back({"_r", r});
        return Chunk(
            "nTRN",
            VoxBytes().U32(id).Dict({}).U32(child).U32(0xffffffffu).U32(0).U32(1).Dict(frame));
    }
    VoxBytes& Grp(uint32_t id, const std::vector<uint32_t>& children) {
        VoxBytes c;
        c.U32(id).Dict({}).U32(static_cast<uint32_t>(children.size()));
        for (uint32_t k : children) c.U32(k);
        return Chunk("nGRP", c);
    }
    VoxBytes& Shp(uint32_t id, uint32_t model) {
        return Chunk("nSHP", VoxBytes().U32(id).Dict({}).U32(1).U32(model).Dict({}));
    }

    // The whole file: "VOX ", version 150, and MAIN around these chunks.
    static std::vector<uint8_t> File(const VoxBytes& chunks) {
        VoxBytes f;
        f.Tag("VOX ").U32(150).Tag("MAIN").U32(0).U32(static_cast<uint32_t>(chunks.bytes.size()));
        f.Raw(chunks.bytes);
        return f.bytes;
    }

    std::vector<uint8_t> bytes;
};

}  // namespace by::test
