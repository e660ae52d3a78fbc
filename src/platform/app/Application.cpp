/*
 * Holds the process-wide settings of the running game and its dealings with the desktop: the data
 * folder, the language, quitting and opening web addresses. Everything is kept in one static state
 * object that the static methods read and change, and a run reset clears it except for the quit
 * handler. The data folder and language fall back on environment variables when nothing was set.
 * No lock guards the state.
 */
#include "platform/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/app/Debug.h"
#include "platform/app/RunState.h"

extern char** environ;

namespace by {

namespace {
struct AppState {
    std::string dataPath;
    bool editor = false;
    std::string lastUrl;
    bool launchHandlers = true;
    std::function<void()> quit;
    std::vector<std::string> preferredLocales;
};
// A function-local static is made on first use, so it is ready even when another file's static
// initializer calls in early.
AppState& State() {
    static AppState s;
    return s;
}
// The quit handler belongs to the engine that installed it, not to the run.
const RunStateReset kReset{"Application", [] {
                               // The handler is moved out before the state is overwritten and put
                               // back after; assigning a fresh state alone would drop it.
                               auto quit = std::move(State().quit);
                               State() = AppState{};
                               State().quit = std::move(quit);
                           }};
}  // namespace

// Returns an empty string and fills error when no folder can be derived; error is untouched on
// success. With HOME=/home/me and no usable XDG_DATA_HOME the result is
// /home/me/.local/share/blockyard.
std::string Application::DefaultDataPath(std::string& error) {
    // The XDG rules: a relative XDG_DATA_HOME is invalid and to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/blockyard";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/blockyard";
    error =
        "no data folder: neither HOME nor XDG_DATA_HOME names an absolute folder; give one "
        "with --data-dir DIR";
    return "";
}

// Settles the path on first use and keeps it, so later changes to the environment have no effect.
// A failed lookup stays empty and is tried again on the next call. The reference is to the stored
// string and shows later changes.
const std::string& Application::persistentDataPath() {
    AppState& s = State();
    if (s.dataPath.empty()) {
        std::string error;
        s.dataPath = DefaultDataPath(error);
        if (s.dataPath.empty()) return s.dataPath;
    }
    // The folder is made on each call in case it has gone since. Errors are not reported here;
    // PrepareDataFolder is the call that does so.
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    return s.dataPath;
}

// Returns an empty string for success and otherwise a message fit to show, so a caller can stop
// early when saving could not work.
std::string Application::PrepareDataFolder() {
    AppState& s = State();
    std::string error;
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath(error);
    if (s.dataPath.empty()) return error;
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    if (ec) return "cannot make the data folder " + s.dataPath + ": " + ec.message();
    if (!std::filesystem::is_directory(s.dataPath, ec))
        return "the data folder " + s.dataPath + " is not a folder";
    return "";
}

void Application::SetPersistentDataPath(const std::string& path) {
    // Trailing slashes go so that appending "/name" gives a single slash: "/srv/data//" becomes
    // "/srv/data". A lone "/" is kept, as stripping it would leave an empty path, which means
    // unset.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    State().dataPath = p;
}

bool Application::isEditor() {
    return State().editor;
}
void Application::SetEditor(bool on) {
    State().editor = on;
}

std::string Application::LanguageFromLocale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"en", "English"},    {"de", "German"},     {"fr", "French"},     {"es", "Spanish"},
        {"it", "Italian"},    {"pt", "Portuguese"}, {"nl", "Dutch"},      {"pl", "Polish"},
        {"ru", "Russian"},    {"uk", "Ukrainian"},  {"cs", "Czech"},      {"sv", "Swedish"},
        {"da", "Danish"},     {"fi", "Finnish"},    {"nb", "Norwegian"},  {"no", "Norwegian"},
        {"tr", "Turkish"},    {"el", "Greek"},      {"hu", "Hungarian"},  {"ro", "Romanian"},
        {"ja", "Japanese"},   {"ko", "Korean"},     {"zh", "Chinese"},    {"ar", "Arabic"},
        {"he", "Hebrew"},     {"hi", "Hindi"},      {"id", "Indonesian"}, {"th", "Thai"},
        {"vi", "Vietnamese"}, {"bg", "Bulgarian"},  {"sk", "Slovak"},     {"sl", "Slovenian"}};
    // Keeps the language part in lower case and stops at the first separator, so "de_DE.UTF-8" and
    // "DE-at" both give "de" and then "German".
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    auto it = names.find(code);
    return it == names.end() ? "Unknown" : it->second;
}

void Application::SetPreferredLocales(std::vector<std::string> locales) {
    State().preferredLocales = std::move(locales);
}

std::string Application::systemLanguage() {
    // Preferred locales come first, and those without a known name are skipped: with "xx" and then
    // "fr-CA" the answer is "French".
    for (const std::string& locale : State().preferredLocales) {
        std::string name = LanguageFromLocale(locale);
        if (name != "Unknown") return name;
    }
    // This is the POSIX order of precedence. Empty values, "C" and "POSIX" name no language and
    // are passed over; the first other value decides, even if it turns out to be "Unknown".
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX")
            return LanguageFromLocale(v);
    }
    return "Unknown";
}

void Application::Quit() {
    // Does nothing until a handler is installed.
    if (State().quit) State().quit();
}

void Application::SetQuitHandler(std::function<void()> handler) {
    State().quit = std::move(handler);
}

bool Application::IsOpenableUrl(const std::string& url) {
    // Addresses reach a desktop handler that would also open local files or run other
    // schemes; only the kinds of address the game links to go through.
    for (const char* scheme : {"https://", "http://", "market://"}) {
        if (url.rfind(scheme, 0) == 0 && url.size() > std::string(scheme).size()) {
            for (char c : url)
                if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;
            return true;
        }
    }
    return false;
}

const std::string& Application::lastOpenedUrl() {
    return State().lastUrl;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Debug::Log("refused to open address: " + url);
        return false;
    }
    // Records the address as it was asked for, before the store rewrite and whether or not a
    // handler can be started.
    State().lastUrl = url;
    std::string target = url;
    // Desktops have no store app: show the store page on the web instead.
    if (url.rfind("market://details?id=", 0) == 0)
        target = "https://play.google.com/store/apps/details?id=" + url.substr(20);
    // Only the presence of the variable counts, not its value. The call then logs the address and
    // reports success without starting a process.
    if (std::getenv("BLOCKYARD_NO_URL_HANDLER")) {
        Debug::Log("open address: " + target);
        return true;
    }
    pid_t pid;
    // The address is passed as one argument without a shell, so characters such as & and ? need no
    // quoting.
    const char* argv[] = {"xdg-open", target.c_str(), nullptr};
    // posix_spawnp returns the error number itself instead of setting errno, and pid is meaningful
    // only when it returns 0.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
    if (rc != 0) {
        Debug::Log("no handler to open address: " + target);
        return false;
    }
    // xdg-open returns quickly; reap it so it does not linger as a zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

}  // namespace by
