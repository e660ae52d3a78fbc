#pragma once
#include <optional>
#include <string>

namespace by {

// The consent library's own record of the user's choice: "consent.json" in a folder of its
// own in the data folder, apart from the game's settings. Written atomically; a missing or
// damaged file means no choice yet.
class ConsentStore {
  public:
    static std::string FilePath();
    // "PERSONALIZED" or "NON_PERSONALIZED", or nullopt.
    static std::optional<std::string> Load();
    static bool Save(const std::string& choice);
};

}  // namespace by
