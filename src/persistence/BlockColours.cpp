/*
 * Measures an average colour for each usable block and finds the block closest to a given colour.
 * CellAverage handles one atlas cell, Measure joins six of them into a block's entry or drops the
 * block, and ForWorld keeps the outcome in cache beside the names, UV rows and cell count it was
 * made from. Averaging is done in linear light, comparing in OkLab. Block 0 is never entered,
 * which lets Nearest return it for "none".
 */
#include "persistence/BlockColours.h"

#include <algorithm>
#include <memory>

#include "platform/app/RunState.h"
#include "platform/render/Texture.h"
#include "world/BlockClasses.h"
#include "world/GameCore.h"

namespace by {

namespace {

struct Average {
    OkLab lab;
    float linear[3] = {0, 0, 0};
    // Stays false for a cell outside the atlas or without an opaque pixel; the colours then mean
    // nothing.
    bool any = false;
};

// The mean of the cell's opaque pixels, in linear light, as the eye mixes small texels.
Average CellAverage(const Texture& atlas, int uvsize, int col, int row) {
    Average out;
    if (uvsize <= 0 || col < 0 || row < 0 || col >= uvsize || row >= uvsize) return out;
    // A 256 pixel wide atlas with 16 cells a side has cells 16 pixels wide, so column 2 covers x
    // from 32 to 47.
    const int w = atlas.width() / uvsize, h = atlas.height() / uvsize;
    const std::vector<uint8_t>& px = atlas.pixels();
    double sum[3] = {0, 0, 0};
    long n = 0;
    // Rows are stored bottom first, as the cells count them.
    for (int y = row * h; y < (row + 1) * h; ++y) {
        for (int x = col * w; x < (col + 1) * w; ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * atlas.width() + x) * 4];
            // Pixels less than about half opaque are left out of both sum and count, so the colour
            // stored under them does not tint the mean.
            if (p[3] < 128) continue;
            for (int k = 0; k < 3; ++k) sum[k] += SrgbToLinear(p[k] / 255.0f);
            ++n;
        }
    }
    if (n == 0) return out;
    for (int k = 0; k < 3; ++k) out.linear[k] = static_cast<float>(sum[k] / n);
    out.lab = OkLabFromLinear(out.linear[0], out.linear[1], out.linear[2]);
    out.any = true;
    return out;
}

uint8_t ToSrgb8(float linear) {
    // The sRGB curve, straight near black and a power above: linear 0.5 becomes about 0.735, which
    // is stored as 188.
    float c = linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
    return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

struct WorldCache {
    std::vector<std::string> names;
    std::vector<UVRow> rows;
    int uvsize = 0;
    std::unique_ptr<BlockColours> colours;
};
WorldCache cache;
const RunStateReset cacheReset{"BlockColours", [] { cache = WorldCache{}; }};

}  // namespace

BlockColours BlockColours::Measure(const Texture& atlas, int uvsize, const std::vector<UVRow>& rows,
                                   const std::vector<bool>& usable) {
    BlockColours out;
    // An atlas with fewer pixels than cells along a side would give cells of no pixels.
    if (uvsize <= 0 || atlas.width() < uvsize || atlas.height() < uvsize) return out;
    // Stops below 256 because an entry holds its block number in one byte, and at the end of the
    // shorter list.
    for (size_t id = 1; id < rows.size() && id < 256 && id < usable.size(); ++id) {
        if (!usable[id]) continue;
        Average faces[6];
        bool whole = true;
        for (int f = 0; f < 6; ++f) {
            // A row holds a column and a row for each face in turn, so face 2 reads values 4 and
            // 5.
            faces[f] = CellAverage(atlas, uvsize, rows[id][2 * f], rows[id][2 * f + 1]);
            whole = whole && faces[f].any;
        }
        if (!whole) continue;  // a face with no opaque texel: see-through
        // The largest difference among all pairs of faces counts: five equal faces and a sixth
        // that is 0.2 away give 0.2, and the block is dropped.
        float spread = 0;
        for (int f = 1; f < 6; ++f)
            for (int g = 0; g < f; ++g)
                spread = std::max(spread, DeltaE(faces[f].lab, faces[g].lab));
        if (spread > kMaxFaceSpread) continue;
        float mean[3] = {0, 0, 0};
        // Each face weighs a sixth, however many opaque pixels it has.
        for (const Average& a : faces)
            for (int k = 0; k < 3; ++k) mean[k] += a.linear[k] / 6.0f;
        Entry e;
        e.block = static_cast<uint8_t>(id);
        e.colour = OkLabFromLinear(mean[0], mean[1], mean[2]);
        e.rgb = {ToSrgb8(mean[0]), ToSrgb8(mean[1]), ToSrgb8(mean[2])};
        out.entries_.push_back(e);
    }
    return out;
}

const BlockColours& BlockColours::ForWorld() {
    static const BlockColours none;
    GameCore* core = GameCore::instance;
    if (!core) return none;
    // Compared by value, so a catalogue edited in place is noticed too. Measuring again replaces
    // the object, which ends the life of references handed out earlier.
    if (cache.colours && cache.names == core->block_names && cache.rows == GameCore::uvtables &&
        cache.uvsize == core->uvsize)
        return *cache.colours;
    cache.names = core->block_names;
    cache.rows = GameCore::uvtables;
    cache.uvsize = core->uvsize;
    // Stored before the atlas is loaded: if loading fails, the empty list is kept and not tried
    // again until the catalogue changes or the cache is reset.
    cache.colours = std::make_unique<BlockColours>();
    std::shared_ptr<Texture> atlas = Texture::LoadAsset("textures/atlas.png");
    if (!atlas) return *cache.colours;
    auto lookup = [core](const std::string& n) { return core->GetBlockIndex(n); };
    BlockClasses classes =
        BlockClasses::Build(lookup("water"), lookup("leaves"), lookup("window"), lookup);
    std::vector<bool> usable(core->block_names.size(), false);
    for (size_t id = 0; id < usable.size() && id < 256; ++id)
        usable[id] = classes.kind[id] == DrawKind::Cube;
    *cache.colours = Measure(*atlas, core->uvsize, GameCore::uvtables, usable);
    return *cache.colours;
}

uint8_t BlockColours::Nearest(VoxelColour c) const {
    const OkLab lab = OkLabFromSrgb8(c.r, c.g, c.b);
    uint8_t best = 0;
    float bestDistance = 0;
    for (const Entry& e : entries_) {
        float d = DeltaE(lab, e.colour);
        // No entry has number 0, so a best of 0 marks the first round. On a tie the earlier entry,
        // with the lower block number, stays.
        if (best == 0 || d < bestDistance) best = e.block, bestDistance = d;
    }
    return best;
}

}  // namespace by
