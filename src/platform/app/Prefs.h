#pragma once
#include <cstddef>
#include <map>
#include <string>

namespace by {

// The persistent store of integer settings under text keys. Kept in memory and written to
// "prefs.json" in the data folder on Save (and when the game ends), atomically.
class Prefs {
  public:
    static constexpr size_t kMaxFileBytes = 1 << 20;

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store; returns false (and logs) when the file cannot be written.
    static bool Save();

    // Reads the store from the data folder now (the engine does this at start-up). A missing
    // file gives an empty store. Of a damaged one every readable key is kept, each bad part
    // is logged, and the file is copied to "prefs.json.bad" before a save can replace it.
    // Anything but a regular file of at most kMaxFileBytes is not read.
    static void Load();
    static std::string FilePath();
    // Forgets what is in memory; the next use reads the data folder's file again.
    static void Reset();

  private:
    static std::map<std::string, int>& Values();
};

}  // namespace by
