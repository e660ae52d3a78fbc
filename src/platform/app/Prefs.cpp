/*
 * Keeps integer settings in one map that the first access fills from the data folder. Reads and
 * changes go through Values(), so the file is loaded before the map is used, and changes stay in
 * memory until Save writes the whole map. Load parses with PrefsText, takes what is good and sets
 * a damaged file aside.
 */
#include "platform/app/Prefs.h"

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/FileRead.h"
#include "platform/app/FileWrite.h"
#include "platform/app/PrefsText.h"
#include "platform/app/RunState.h"
#include "platform/app/ScreenNotice.h"

namespace by {

namespace {
bool g_loaded = false;
}

std::map<std::string, int>& Prefs::Values() {
    static std::map<std::string, int> values;
    if (!g_loaded) {
        g_loaded = true;
        Load();
    }
    return values;
}

std::string Prefs::FilePath() {
    const std::string& folder = Application::persistentDataPath();
    return folder.empty() ? "" : folder + "/prefs.json";
}

void Prefs::Load() {
    // Set before Values() is called, which would otherwise load the file a second time from inside
    // this call.
    g_loaded = true;
    auto& v = Values();
    v.clear();
    const std::string path = FilePath();
    if (path.empty()) return;  // no data folder: the settings live for this run only
    // A write the last run did not finish (killed, power cut): the real file is still whole.
    const std::string tmp = TemporaryPathFor(path);
    std::error_code ec;
    // symlink_status does not follow links, so a link or folder under that name is left alone; the
    // error code keeps a failure of either call from throwing.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(tmp, ec)) &&
        std::filesystem::remove(tmp, ec))
        Debug::Log("settings: removed the unfinished write " + tmp);
    FileReadResult file = ReadRegularFile(path, kMaxFileBytes);
    if (file.missing) return;
    if (!file.ok) {
        Debug::Log("settings file unreadable, starting with empty settings: " + file.error);
        return;
    }
    PrefsText text = PrefsText::Parse(file.bytes);
    // Only values is moved out; problems is still needed below.
    v = std::move(text.values);
    if (!text.damaged()) return;
    for (const std::string& problem : text.problems)
        Debug::Log("settings file " + path + ": " + problem);
    // The next save overwrites the file: what could not be read is kept for the player.
    const std::string bad = path + ".bad";
    std::string error = WriteFileAtomically(bad, file.bytes);
    if (error.empty())
        Debug::Log("settings: kept the damaged file as " + bad);
    else
        Debug::Log("settings: cannot keep the damaged file as " + bad + ": " + error);
}

bool Prefs::HasKey(const std::string& key) {
    return Values().count(key) > 0;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    return it == v.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
    Values()[key] = value;
}

void Prefs::DeleteKey(const std::string& key) {
    Values().erase(key);
}

void Prefs::DeleteAll() {
    // The map still counts as loaded, so the old file's values do not come back on the next read.
    Values().clear();
}

bool Prefs::Save() {
    const std::string path = FilePath();
    if (path.empty()) {
        Debug::Log("settings write error: no data folder");
        ScreenNotice::Show("settings write error: no data folder");
        return false;
    }
    // If nothing was read yet, Values() loads the file first, so the keys read from it are written
    // back.
    std::string error = WriteFileAtomically(path, PrefsText::Write(Values()));
    if (!error.empty()) {
        const std::string line = "settings write error: " + path + ": " + error;
        Debug::Log(line);
        ScreenNotice::Show(line);
        return false;
    }
    return true;
}

namespace {
const RunStateReset kReset{"Prefs", &Prefs::Reset};
}  // namespace

void Prefs::Reset() {
    // Marks the store as loaded for a moment, so Values() does not read the file just for it to be
    // cleared.
    g_loaded = true;
    Values().clear();
    g_loaded = false;
}

}  // namespace by
