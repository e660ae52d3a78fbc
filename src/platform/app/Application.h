#pragma once
#include <functional>
#include <string>
#include <vector>

namespace by {

// What the game asks of the system it runs on.
class Application {
  public:
    static constexpr const char* identifier = "org.blockyard.game";
    static constexpr const char* productName = "Blockyard";

    // Folder for saves, settings and the log, created on first use: --data-dir, else
    // $XDG_DATA_HOME/blockyard (when absolute), else ~/.local/share/blockyard; "" when there
    // is none of them (then nothing is saved).
    static const std::string& persistentDataPath();
    // The folder without --data-dir, or "" with the reason in error.
    static std::string DefaultDataPath(std::string& error);
    // Settles the folder at start-up and makes it: "" when it is there, else what is wrong.
    static std::string PrepareDataFolder();
    static void SetPersistentDataPath(const std::string& path);

    // The development mode (--dev): what the game calls "inside the development editor".
    static bool isEditor();
    static void SetEditor(bool on);

    // English name of the system language ("English", "German", ...): the first known one of
    // the system's preferred languages, else from LC_ALL, LC_MESSAGES or LANG; "Unknown"
    // when none is set.
    static std::string systemLanguage();
    static std::string LanguageFromLocale(const std::string& locale);
    // The system's preferred languages, most wanted first ("de_DE", "fr"), as the window
    // layer reads them; this layer has no way to ask the system itself.
    static void SetPreferredLocales(std::vector<std::string> locales);

    // Ends the run after the current frame; components get OnApplicationQuit first. The
    // engine that runs the frames installs what quitting does, so this layer needs no engine.
    static void Quit();
    static void SetQuitHandler(std::function<void()> handler);

    // Opens an address with the desktop's handler. Only web and store addresses are passed on
    // and never through a shell. Returns whether a handler was started.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    static const std::string& lastOpenedUrl();  // for tests and the log
};

}  // namespace by
