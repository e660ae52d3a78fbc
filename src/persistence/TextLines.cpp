/*
 * Cuts text into views without copying characters, so the results are valid only as long as the
 * text behind them.
 */
#include "persistence/TextLines.h"

namespace by {

std::vector<std::string_view> SplitLines(std::string_view text, bool dropEmpty) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!dropEmpty || !line.empty()) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
    // Cleared and refilled, so one vector can serve many lines.
    fields.clear();
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ') ++end;
        // After trailing blanks end equals at, and no empty field is made.
        if (end > at) fields.push_back(line.substr(at, end - at));
        at = end;
    }
}

}  // namespace by
