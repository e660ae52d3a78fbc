#pragma once
#include <cstddef>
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
    // A regular file of at most kMaxTextBytes; nothing and a log line otherwise.
    static std::optional<std::string> ReadText(const std::string& relative);
    static constexpr size_t kMaxTextBytes = 4 << 20;
    // The folder carries ASSETS.md: "" when it does, else one line saying what to do.
    static std::string CheckRoot();
};

}  // namespace by
