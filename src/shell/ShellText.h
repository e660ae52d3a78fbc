#pragma once
#include <string>
#include <vector>

namespace by {

// The shell's texts in the player's language: the one chosen in the settings ("language":
// 1 English, 2 German, 3 Spanish), else the system's. Texts are looked up by their English
// wording; a language or text without a translation shows the English.
class ShellText {
  public:
    static constexpr const char* kLanguageKey = "language";
    // English names, as the system language is reported: "English", "German", "Spanish".
    static const std::vector<std::string>& Languages();
    // The language texts are shown in.
    static std::string Language();
    // The stored choice: 0 follows the system, else 1 + the index in Languages().
    static int Choice();
    static void SetChoice(int choice);
    static std::string Get(const std::string& english);
    static std::string Get(const std::string& english, const std::string& language);
};

}  // namespace by
