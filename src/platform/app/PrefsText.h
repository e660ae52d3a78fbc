#pragma once
#include <map>
#include <string>
#include <vector>

namespace by {

// What a settings file holds: every key with a whole number in the integer range, and a line
// for each part that could not be taken (escaped and cut, ready for the log).
struct PrefsText {
    std::map<std::string, int> values;
    std::vector<std::string> problems;
    bool damaged() const { return !problems.empty(); }

    // Reads a JSON object of integers. A bad value costs only its own key; text cut short or
    // garbled keeps the keys read completely before it.
    static PrefsText Parse(const std::string& text);
    static std::string Write(const std::map<std::string, int>& values);
};

}  // namespace by
