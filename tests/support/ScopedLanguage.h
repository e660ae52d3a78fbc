/*
 * Switches the process's language variables for the length of a scope: the constructor saves three
 * of them and leaves only LANG set, and the destructor restores them.
 */
#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace by::test {

// The system language for one test; the environment is the process's, so it goes back.
class ScopedLanguage {
  public:
    explicit ScopedLanguage(const char* lang) {
        for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"}) {
            const char* v = std::getenv(name);
            // nullopt keeps an unset variable apart from an empty one. The value is copied because
            // setenv may invalidate what getenv returned.
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        }
        setenv("LANG", lang, 1);
        // LC_ALL and LC_MESSAGES take precedence over LANG, so they must go for lang to count.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
    }
    ~ScopedLanguage() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    // A copy would restore the environment a second time, at the wrong moment.
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace by::test
