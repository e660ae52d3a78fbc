/*
 * Reads and writes settings so that callers get a value inside the setting's range, whatever the
 * store holds.
 */
#include "shell/GameSettings.h"

#include <algorithm>
#include <cstring>

#include "platform/app/Prefs.h"

namespace by {

int GameSettings::Get(const Setting& s) {
    if (!Prefs::HasKey(s.key)) return s.defaultValue;
    int v = Prefs::GetInt(s.key);
    // Falls back rather than clamps: a stored "fov" of 120 reads as 65, not 100.
    if (v < s.minValue || v > s.maxValue) return s.defaultValue;
    // The steering side is either way round, never in between.
    if (std::strcmp(s.key, kSteeringSide.key) == 0 && v == 0) return s.defaultValue;
    return v;
}

bool GameSettings::IsSet(const Setting& s) {
    return Prefs::HasKey(s.key);
}

void GameSettings::Set(const Setting& s, int value) {
    value = std::clamp(value, s.minValue, s.maxValue);
    // The clamp lets 0 through for the steering side; here it becomes 1.
    if (std::strcmp(s.key, kSteeringSide.key) == 0) value = value < 0 ? -1 : 1;
    Prefs::SetInt(s.key, value);
    ++version_;
}

}  // namespace by
