#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "world/Change.h"

namespace by {

class ChangeLog;

// The world file ("obdata.txt"): line 1 the seed and the flat centre (on, height, size),
// line 2 the player (position, camera pitch and character yaw as quaternions x y z w), then
// one line per recorded change (local cell x y z, chunk origin x z, block, rotation).
struct WorldSettingsLine {
    int seed = 0;
    bool flat_center = false;
    int flat_center_height = 0;
    int flat_center_size = 0;
};
struct PlayerLine {
    Vector3 position;
    Quaternion camera;
    Quaternion character;
};

std::string FormatWorldFile(const WorldSettingsLine& settings, const PlayerLine& player,
                            const ChangeLog& changes);

// What a world file's lines gave, read in order and up to the first bad line: whatever came
// before it was taken.
struct WorldRead {
    std::optional<int> seed;
    std::optional<bool> flat_center;
    std::optional<int> flat_center_height;
    std::optional<int> flat_center_size;
    std::optional<PlayerLine> player;
    std::vector<Change> changes;
    // The 0-based index of the line that could not be read, and why; empty when all was read.
    std::optional<size_t> error_line;
    std::string error;
    bool ok() const { return !error_line; }
};
WorldRead ReadWorldLines(const std::vector<std::string_view>& lines);

// The objects file ("npcdata.txt"): one line per placed object, its number in the object
// catalogue, its position and its rotation as Euler angles in degrees (each in [0, 360)).
struct SavedObject {
    int number = 0;
    Vector3 position;
    Vector3 euler;
};
std::string FormatObjectsFile(const std::vector<SavedObject>& objects);
struct ObjectsRead {
    std::vector<SavedObject> objects;
    std::optional<size_t> error_line;
    std::string error;
    bool ok() const { return !error_line; }
};
ObjectsRead ReadObjectLines(const std::vector<std::string_view>& lines);

}  // namespace by
