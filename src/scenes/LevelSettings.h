#pragma once
#include <array>

namespace by::level_settings {

// Rock mixes: how many of the templates of each size a level draws from (the spawner picks
// a template at random, so the counts weigh the sizes).
struct RockMix {
    int small, medium, large;
};

// One arcade level. Later levels drop rocks faster and heavier, and ask for more points.
struct Level {
    float spawnTime;   // seconds between two rocks
    int rocksLimit;    // rocks on the platform that end the game
    int target_score;  // the score that opens the next level
    RockMix mix;
    const char* tagline;
};

inline constexpr std::array<Level, 3> kLevels{{
    {2.0f, 30, 25, {3, 2, 1}, "Push the falling rocks off the platform"},
    {1.5f, 30, 40, {2, 2, 2}, "Faster rocks, and bigger ones"},
    {1.1f, 28, 60, {1, 2, 3}, "A landslide: keep the platform clear"},
}};

inline constexpr int kLevelCount = static_cast<int>(kLevels.size());

// Rocks: mass in kilograms by size, as pushed blocks of stone; the damping keeps tumbling
// rocks from sliding across the whole platform.
inline constexpr float kMassSmall = 1.5f, kMassMedium = 3.5f, kMassLarge = 7.0f;
inline constexpr float kRockDrag = 0.2f, kRockAngularDrag = 0.6f;

// The bulldozer.
inline constexpr float kVmax = 6.0f, kVrot = 1.4f;
inline constexpr float kMinPitch = 0.6f, kMaxPitch = 1.0f;

// The camera behind it, and the slider's start (distance 10 + 10 x value).
inline constexpr float kCameraHeight = 14.0f;
inline constexpr float kCameraSlider = 0.2f;

}  // namespace by::level_settings
