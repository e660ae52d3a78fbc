/*
 * Finds the language to show and looks texts up in the table of translations. A stored choice
 * comes before the system's language, and a failed lookup gives back the English text it was asked
 * for.
 */
#include "shell/ShellText.h"

#include "platform/app/Application.h"
#include "platform/app/Prefs.h"
#include "shell/ShellTexts.h"

namespace by {

const std::vector<std::string>& ShellText::Languages() {
    static const std::vector<std::string> languages = {"English", "German", "Spanish"};
    return languages;
}

int ShellText::Choice() {
    int choice = Prefs::GetInt(kLanguageKey, 0);
    // The upper bound is inclusive because choices are one above the list index: 3 means
    // Languages()[2], "Spanish".
    return choice >= 0 && choice <= static_cast<int>(Languages().size()) ? choice : 0;
}

void ShellText::SetChoice(int choice) {
    // No key means the system's language, so 0 and unknown choices remove it.
    if (choice <= 0 || choice > static_cast<int>(Languages().size()))
        Prefs::DeleteKey(kLanguageKey);
    else
        Prefs::SetInt(kLanguageKey, choice);
}

std::string ShellText::Language() {
    int choice = Choice();
    if (choice > 0) return Languages()[static_cast<size_t>(choice - 1)];
    return Application::systemLanguage();
}

std::string ShellText::Get(const std::string& english) {
    return Get(english, Language());
}

std::string ShellText::Get(const std::string& english, const std::string& language) {
    // Stays -1 for English and for languages without a column, which skips the search.
    int column = -1;
    if (language == "German") column = 0;
    if (language == "Spanish") column = 1;
    if (column < 0) return english;
    for (const TranslatedText& t : shell_texts::kTexts)
        if (english == t.english) return column == 0 ? t.german : t.spanish;
    return english;
}

}  // namespace by
