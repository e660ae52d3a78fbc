/*
 * Gathers the pickable model files in two passes over one shared vector, the player's folder first
 * and the samples after it. The vector's size is carried into the second pass, so the cap covers
 * both and the player's files take their places first. A folder that cannot be opened or read on
 * ends its pass without an error for the caller.
 */
#include "persistence/ModelFileList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/app/Application.h"
#include "platform/app/Assets.h"

namespace by {

namespace {

namespace fs = std::filesystem;

bool IsModelName(const std::string& name) {
    // At least one character must stand before the ending, so a file named just ".vox" is left
    // out.
    if (name.size() < 5) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext == ".vox" || ext == ".qef";
}

void ListFolder(const std::string& folder, bool shipped, std::vector<ModelFileEntry>& out) {
    std::error_code ec;
    std::vector<ModelFileEntry> found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind) || kind) continue;
        std::string name = it->path().filename().string();
        if (!IsModelName(name)) continue;
        found.push_back({name, it->path().string(), shipped});
        // The cut falls in directory order, before sorting, so past the cap the kept names need
        // not be the alphabetically first.
        if (out.size() + found.size() >= kMaxListed) break;
    }
    std::sort(found.begin(), found.end(),
              [](const ModelFileEntry& a, const ModelFileEntry& b) { return a.name < b.name; });
    out.insert(out.end(), found.begin(), found.end());
}

}  // namespace

std::string PlayerModelFolder() {
    return Application::persistentDataPath() + "/models";
}

std::vector<ModelFileEntry> ListModelFiles() {
    std::vector<ModelFileEntry> out;
    const std::string mine = PlayerModelFolder();
    std::error_code ec;
    fs::create_directories(mine, ec);  // so the player finds where their files go
    ListFolder(mine, false, out);
    const std::string samples = Assets::Path("models/voxel");
    if (!samples.empty() && out.size() < kMaxListed) ListFolder(samples, true, out);
    return out;
}

}  // namespace by
