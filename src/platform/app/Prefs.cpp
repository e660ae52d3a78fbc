#include "platform/app/Prefs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/RunState.h"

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
    return Application::persistentDataPath() + "/prefs.json";
}

void Prefs::Load() {
    g_loaded = true;
    auto& v = Values();
    v.clear();
    std::ifstream in(FilePath(), std::ios::binary);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        nlohmann::json j = nlohmann::json::parse(ss.str());
        if (!j.is_object()) throw std::runtime_error("not an object");
        std::map<std::string, int> read;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it.value().is_number_integer()) throw std::runtime_error("not an integer");
            auto n = it.value().get<long long>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                throw std::runtime_error("out of range");
            read[it.key()] = static_cast<int>(n);
        }
        v = std::move(read);
    } catch (const std::exception& ex) {
        v.clear();
        Debug::Log("settings file unreadable, starting with empty settings: " +
                   std::string(ex.what()));
    }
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
    Values().clear();
}

bool Prefs::Save() {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, val] : Values()) j[k] = val;
    std::string path = FilePath();
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Debug::Log("settings write error: " + tmp);
            return false;
        }
        out << j.dump(2) << '\n';
        out.flush();
        if (!out) {
            Debug::Log("settings write error: " + tmp);
            return false;
        }
    }
    // The rename replaces the old file in one step: a crash leaves the old or the new one.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        Debug::Log("settings write error: " + path);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

namespace {
const RunStateReset kReset{"Prefs", &Prefs::Reset};
}  // namespace

void Prefs::Reset() {
    g_loaded = true;
    Values().clear();
    g_loaded = false;
}

}  // namespace by
