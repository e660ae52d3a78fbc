/*
 * Turns names relative to the assets folder into full paths and reads text files from there. The
 * folder is one string kept for the run, set through SetRoot or searched for when Root finds it
 * empty. Exists and ReadText both go through Path, so a name it refuses reaches them as an empty
 * string and they stop before touching the disk.
 */
#include "platform/app/Assets.h"

#include <unistd.h>

#include <filesystem>

#include "platform/app/Debug.h"
#include "platform/app/FileRead.h"
#include "platform/app/RunState.h"

#ifndef BLOCKYARD_SOURCE_ASSETS
#define BLOCKYARD_SOURCE_ASSETS ""
#endif

namespace by {

namespace fs = std::filesystem;

namespace {
std::string& RootRef() {
    static std::string root;
    return root;
}
const RunStateReset kReset{"Assets", [] { RootRef().clear(); }};

std::string FindRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Tried in order, and the first with an ASSETS.md wins. For a binary in /opt/x/bin these
        // are /opt/x/bin/assets, /opt/x/assets and /opt/x/share/blockyard/assets.
        for (fs::path cand : {exe.parent_path() / "assets", exe.parent_path() / "../assets",
                              exe.parent_path() / "../share/blockyard/assets"}) {
            if (fs::exists(cand / "ASSETS.md", ec)) return fs::weakly_canonical(cand, ec).string();
        }
    }
    return BLOCKYARD_SOURCE_ASSETS;
}
}  // namespace

void Assets::SetRoot(const std::string& dir) {
    RootRef() = dir;
}

const std::string& Assets::Root() {
    // An empty result is not remembered as an answer, so the search runs again on the next call.
    if (RootRef().empty()) RootRef() = FindRoot();
    return RootRef();
}

std::string Assets::Path(const std::string& relative) {
    fs::path rel(relative);
    if (rel.is_absolute()) return "";
    // Compares whole path components: "a..b.txt" passes, while "x/../y" is refused even though it
    // would stay inside.
    for (const auto& part : rel)
        if (part == "..") return "";
    return (fs::path(Root()) / rel).string();
}

bool Assets::Exists(const std::string& relative) {
    std::string p = Path(relative);
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

std::optional<std::string> Assets::ReadText(const std::string& relative) {
    std::string p = Path(relative);
    if (p.empty()) return std::nullopt;
    FileReadResult file = ReadRegularFile(p, kMaxTextBytes);
    if (!file.ok) {
        Debug::Log(file.missing ? "asset not found: " + relative
                                : "asset unreadable: " + file.error);
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return; without the move the whole text would be
    // copied.
    return std::move(file.bytes);
}

std::string Assets::CheckRoot() {
    const std::string& root = Root();
    std::error_code ec;
    if (!root.empty() && fs::is_regular_file(fs::path(root) / "ASSETS.md", ec)) return "";
    return "no assets folder at " + (root.empty() ? std::string("(none found)") : root) +
           ": give the folder of the shipped assets (the one with ASSETS.md) with --assets DIR";
}

}  // namespace by
