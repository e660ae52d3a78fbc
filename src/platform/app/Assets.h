#pragma once
#include <optional>
#include <string>

namespace by {

// Shipped files under assets/: found through --assets DIR, next to the binary, or in the
// source tree the binary was built from.
class Assets {
  public:
    static void SetRoot(const std::string& dir);
    static const std::string& Root();
    // Full path of a shipped file, relative to the assets folder ("blocks.txt",
    // "textures/atlas.png"). Names that climb out of the folder are refused ("").
    static std::string Path(const std::string& relative);
    static bool Exists(const std::string& relative);
    static std::optional<std::string> ReadText(const std::string& relative);
};

}  // namespace by
