/*
 * Chooses, loads and plays the sounds for placing, breaking and stepping on blocks. A block id
 * leads through GameCore's name list to a family, the family to an asset name, and the name to a
 * clip in a shared cache. The Play functions meet in PlayVaried, which starts the clip and then
 * sets its pitch and full-volume distance. The pitch and the choice of step variant draw on one
 * private number sequence, so each call moves it on for the next.
 */
#include "world/BlockSounds.h"

#include <unordered_map>

#include "platform/audio/AudioSource.h"
#include "world/GameCore.h"

namespace by {

namespace {

std::unordered_map<std::string, AudioClipPtr>& Cache() {
    // Built on the first call, so users of the cache do not depend on the order in which static
    // objects are set up.
    static std::unordered_map<std::string, AudioClipPtr> cache;
    return cache;
}

bool StartsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}

const std::string* NameOf(uint8_t blockId) {
    GameCore* core = GameCore::instance;
    if (!core || blockId >= core->block_names.size()) return nullptr;
    // Points into GameCore's own list, so use it at once and do not keep it: a change to the list
    // can leave it dangling.
    return &core->block_names[blockId];
}

bool IsWater(uint8_t blockId) {
    const std::string* name = NameOf(blockId);
    return name && *name == "water";
}

}  // namespace

BlockFamily BlockSounds::FamilyOf(const std::string& n) {
    if (n == "grass" || n == "dirt" || n == "dirt_top" || n == "clay" || n == "water" ||
        StartsWith(n, "leaves") || StartsWith(n, "plant") || StartsWith(n, "wool"))
        return BlockFamily::Grass;
    // Sandstone is stone: only loose grains crunch.
    if (n == "sand" || n == "gravel" || StartsWith(n, "snow")) return BlockFamily::Sand;
    if (n == "planks" || n == "trunk" || n == "chair" || n == "table" || n == "fence" ||
        n == "books" || n == "crate" || n.find("wood") != std::string::npos)
        return BlockFamily::Wood;
    return BlockFamily::Stone;
}

BlockFamily BlockSounds::FamilyOf(uint8_t blockId) {
    const std::string* name = NameOf(blockId);
    return name ? FamilyOf(*name) : BlockFamily::Stone;
}

const char* BlockSounds::Name(BlockFamily family) {
    switch (family) {
        case BlockFamily::Wood:
            return "wood";
        case BlockFamily::Grass:
            return "grass";
        case BlockFamily::Sand:
            return "sand";
        case BlockFamily::Stone:
            break;
    }
    return "stone";
}

std::string BlockSounds::PlaceClipName(uint8_t blockId) {
    // Water has to be caught first: FamilyOf counts it as grass, which would give the rustling
    // clip.
    if (IsWater(blockId)) return "sounds/splash.ogg";
    return std::string("sounds/place_") + Name(FamilyOf(blockId)) + ".ogg";
}

std::string BlockSounds::BreakClipName(uint8_t blockId) {
    if (IsWater(blockId)) return "sounds/splash.ogg";
    return std::string("sounds/break_") + Name(FamilyOf(blockId)) + ".ogg";
}

std::string BlockSounds::StepClipName(BlockFamily family, int variant) {
    // The remainder of a negative number is negative, so it is shifted up and reduced again: -1
    // becomes -1 + 3 = 2, the file ending in _3.
    int v = ((variant % kStepVariants) + kStepVariants) % kStepVariants;
    return std::string("sounds/step_") + Name(family) + "_" + std::to_string(v + 1) + ".ogg";
}

void BlockSounds::Preload() {
    for (BlockFamily f :
         {BlockFamily::Stone, BlockFamily::Wood, BlockFamily::Grass, BlockFamily::Sand}) {
        // Clip is called for its effect on the cache alone. The names must match those the Play
        // functions build, or the first use would still load a file.
        for (int v = 0; v < kStepVariants; ++v) Clip(StepClipName(f, v));
        Clip(std::string("sounds/place_") + Name(f) + ".ogg");
        Clip(std::string("sounds/break_") + Name(f) + ".ogg");
    }
    for (const char* c : {"sounds/splash.ogg", "sounds/jump.ogg", "sounds/land.ogg"}) Clip(c);
}

AudioClipPtr BlockSounds::Clip(const std::string& assetName) {
    auto& cache = Cache();
    auto it = cache.find(assetName);
    if (it != cache.end()) return it->second;
    // A missing file is logged once and stays missing for the run.
    AudioClipPtr clip = AudioClip::LoadAsset(assetName);
    cache[assetName] = clip;
    return clip;
}

void BlockSounds::ClearCache() {
    Cache().clear();
}

float BlockSounds::NextJitter() {
    // Its own little sequence, so sounds never draw from the game's random numbers.
    variation_ = variation_ * 1664525u + 1013904223u;
    // The upper 24 bits over 2 to the 24th give a value from 0 to just under 1, exact in a float.
    // From the starting state 0 the first result is about 0.236, which PlayVaried would turn into
    // a pitch of about 0.968.
    return static_cast<float>(variation_ >> 8) / 16777216.0f;
}

AudioSource* BlockSounds::PlayVaried(const std::string& clip, Vector3 position, float volume) {
    AudioSource* s = AudioSource::PlayClipAtPoint(Clip(clip), position, volume);
    if (!s) return nullptr;
    // A slightly different pitch each time keeps repeated sounds from grating.
    s->pitch = 0.94f + 0.12f * NextJitter();
    // Blocks are worked on within reach: heard fully there, fading beyond.
    s->minDistance = kFullVolumeDistance;
    return s;
}

AudioSource* BlockSounds::PlayPlace(uint8_t blockId, Vector3 position) {
    return PlayVaried(PlaceClipName(blockId), position, 1.0f);
}

AudioSource* BlockSounds::PlayBreak(uint8_t blockId, Vector3 position) {
    return PlayVaried(BreakClipName(blockId), position, 1.0f);
}

// The jitter stays below 1, so the step added is 1 or 2 and, modulo 3, cannot land on the last
// variant again. From variant 2, a jitter of 0.7 gives 2 + 1 + 1 = 4, which wraps to 1. PlayVaried
// then draws a second jitter for the pitch.
AudioSource* BlockSounds::PlayStep(BlockFamily family, Vector3 position, float volume) {
    // Any variant but the one just heard.
    lastStep_ =
        (lastStep_ + 1 + static_cast<int>(NextJitter() * (kStepVariants - 1))) % kStepVariants;
    return PlayVaried(StepClipName(family, lastStep_), position, volume);
}

}  // namespace by
