#include "tests/layout/IncludeLayers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace by::test {

const std::vector<LayerFolder>& LayerMap() {
    // Lowest first. Inside the engine layer: the application services (log, settings, data
    // folder, run-wide state), then math, then the object core; drawing, physics, input, sound and
    // animation on the core; the window and the interface widgets over drawing and input; the
    // advertising service and the native bridge over the widgets (they draw their test adverts
    // and the consent form with them); the host, which assembles the engine, last.
    static const std::vector<LayerFolder> map = {
        {"platform/app", 0},     {"platform/math", 1},
        {"platform/core", 2},    {"platform/render", 3},
        {"platform/physics", 4}, {"platform/input", 4},
        {"platform/audio", 4},   {"platform/anim", 4},
        {"platform/window", 5},  {"platform/ui", 5},
        {"platform/ads", 6},     {"platform/bridge", 6},
        {"platform/camera", 5},  {"platform/host", 7},
        {"world", 10},           {"player", 11},
        {"editing", 11},         {"ui", 12},
        {"persistence", 13},     {"arcade", 14},
        {"shell", 15},           {"ads", 15},
        {"scenes", 16},          {"main.cpp", 17},
    };
    return map;
}

const std::vector<LayerException>& LayerExceptions() {
    // The world's core handles the Escape key by switching the interface's panels.
    static const std::vector<LayerException> exceptions = {
        {"world/GameCore.cpp", "ui/ManageUI.h"},
        // Riding a car: the editor mounts the car's wandering and makes the player hop out.
        {"editing/AddDelCubesObjects.cpp", "player/FPController.h"},
        {"editing/AddDelCubesObjects.cpp", "player/Wander.h"},
        // A scene change through the advert scene names the scene that follows it.
        {"shell/LoadingScenes.cpp", "ads/ShowInterstitial.h"},
    };
    return exceptions;
}

std::string FolderOf(const std::string& path) {
    std::string best;
    for (const LayerFolder& f : LayerMap()) {
        bool match = path == f.folder || path.rfind(f.folder + "/", 0) == 0;
        if (match && f.folder.size() > best.size()) best = f.folder;
    }
    return best;
}

namespace {

int RankOf(const std::string& folder) {
    for (const LayerFolder& f : LayerMap())
        if (f.folder == folder) return f.rank;
    return -1;
}

bool IsException(const IncludeEdge& e) {
    for (const LayerException& x : LayerExceptions())
        if (x.file == e.file && x.header == e.header) return true;
    return false;
}

template <typename Visit>
void ForEachSourceLine(const std::string& root, Visit visit) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        std::string rel = fs::relative(p, root).generic_string();
        std::ifstream in(p);
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) visit(rel, n, text);
    }
}

}  // namespace

bool ParseInclude(const std::string& line, std::string& header, char& opener) {
    // Plain string scanning: the standard regular expressions cost more to build than the
    // whole scan and draw warnings from their own code at some optimisation levels.
    static const char* const kBlanks = " \t\r\f\v";
    size_t i = line.find_first_not_of(kBlanks);
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(kBlanks, i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    i = line.find_first_not_of(kBlanks, i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return false;
    const size_t end = line.find_first_of(line[i] == '"' ? "\"" : ">\"", i + 1);
    if (end == std::string::npos || end == i + 1) return false;
    opener = line[i];
    header = line.substr(i + 1, end - i - 1);
    return true;
}

bool IsEngineOnlyLibrary(const std::string& header) {
    static const char* const kPrefixes[] = {
        "SDL", "epoxy/", "GL/",         "GLES",     "AL/",      "al.h",   "alc.h",
        "bt",  "Bullet", "LinearMath/", "ft2build", "freetype", "vorbis", "stb_vorbis"};
    for (const char* prefix : kPrefixes)
        if (header.rfind(prefix, 0) == 0) return true;
    return false;
}

std::vector<IncludeEdge> ReadIncludes(const std::string& root) {
    std::vector<IncludeEdge> edges;
    ForEachSourceLine(root, [&](const std::string& file, int line, const std::string& text) {
        std::string header;
        char opener = 0;
        if (ParseInclude(text, header, opener) && opener == '"' && !FolderOf(header).empty())
            edges.push_back({file, header, line});
    });
    return edges;
}

std::vector<IncludeEdge> ReadLibraryIncludesOutsidePlatform(const std::string& root) {
    std::vector<IncludeEdge> edges;
    ForEachSourceLine(root, [&](const std::string& file, int line, const std::string& text) {
        if (FolderOf(file).rfind("platform/", 0) == 0) return;
        std::string header;
        char opener = 0;
        if (ParseInclude(text, header, opener) && IsEngineOnlyLibrary(header))
            edges.push_back({file, header, line});
    });
    return edges;
}

std::vector<std::string> FindLayerViolations(const std::vector<IncludeEdge>& includes) {
    std::vector<std::string> found;
    for (const IncludeEdge& e : includes) {
        std::string from = FolderOf(e.file);
        std::string to = FolderOf(e.header);
        std::string where = e.file + ":" + std::to_string(e.line) + " includes " + e.header;
        if (from.empty()) {
            found.push_back(where + " (its folder is not in the layer map)");
        } else if (from != to && RankOf(to) >= RankOf(from) && !IsException(e)) {
            found.push_back(where + " (" + from + " may not include " + to + ")");
        }
    }
    return found;
}

std::string FindFolderLoop(const std::vector<IncludeEdge>& includes) {
    std::map<std::string, std::set<std::string>> graph;
    for (const IncludeEdge& e : includes) {
        std::string from = FolderOf(e.file), to = FolderOf(e.header);
        if (!from.empty() && !to.empty() && from != to && !IsException(e)) graph[from].insert(to);
    }
    // Depth-first search; a folder met again while it is on the path closes a loop.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string loop;
    std::function<bool(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        for (const std::string& next : graph[f]) {
            if (state[next] == 1) {
                auto start = std::find(path.begin(), path.end(), next);
                for (auto it = start; it != path.end(); ++it) loop += *it + " -> ";
                loop += next;
                return true;
            }
            if (state[next] == 0 && visit(next)) return true;
        }
        path.pop_back();
        state[f] = 2;
        return false;
    };
    std::vector<std::string> folders;
    for (const auto& [f, _] : graph) folders.push_back(f);
    for (const std::string& f : folders)
        if (state[f] == 0 && visit(f)) return loop;
    return "";
}

}  // namespace by::test
