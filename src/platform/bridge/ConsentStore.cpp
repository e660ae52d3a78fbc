/*
 * Keeps the user's consent choice in a small JSON file, loading it with strict checks and
 * replacing it through a temporary file.
 */
#include "platform/bridge/ConsentStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"

namespace by {

std::string ConsentStore::FilePath() {
    return Application::persistentDataPath() + "/consentbridge/consent.json";
}

std::optional<std::string> ConsentStore::Load() {
    std::ifstream in(FilePath());
    if (!in) return std::nullopt;
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches together with a missing or non-text choice.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("choice") || !j["choice"].is_string()) {
        Debug::Log("consent library: damaged record, asking again");
        return std::nullopt;
    }
    std::string choice = j["choice"];
    if (choice != "PERSONALIZED" && choice != "NON_PERSONALIZED") return std::nullopt;
    return choice;
}

bool ConsentStore::Save(const std::string& choice) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = FilePath();
    fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The inner block closes the file before the rename. A folder that could not be created
        // shows up here, as a file that does not open.
        std::ofstream out(tmp, std::ios::trunc);
        out << nlohmann::json{{"choice", choice}}.dump() << "\n";
        if (!out) {
            Debug::Log("consent library: cannot write " + tmp.string());
            return false;
        }
    }
    // The rename sets or clears ec afresh, so the result does not depend on an earlier error from
    // creating the folder.
    fs::rename(tmp, path, ec);
    if (ec) Debug::Log("consent library: cannot write " + path.string());
    return !ec;
}

}  // namespace by
