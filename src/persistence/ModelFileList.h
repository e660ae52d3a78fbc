#pragma once
#include <string>
#include <vector>

namespace by {

// A model file a player can pick for import.
struct ModelFileEntry {
    std::string name;  // the file's name, as shown
    std::string path;
    bool shipped = false;  // one of the game's samples
};

// The player's own folder for model files: "models" in the data folder.
std::string PlayerModelFolder();

// The .vox and .qef files (any case) of the player's folder, made when missing, then the
// shipped samples, each group by name. Only regular files, at most kMaxListed of them.
std::vector<ModelFileEntry> ListModelFiles();
constexpr size_t kMaxListed = 200;

}  // namespace by
