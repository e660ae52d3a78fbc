/*
 * Turns catalogue text into two parallel lists, names and UV rows, whose index is the block id.
 * The text is split at line ends, each line at semicolons, and the first piece at commas into
 * whole numbers. A failure in ParseInt passes up through ParseRow as an empty optional, and only
 * ParseBlockCatalogue replaces it with a row of zeros.
 */
#include "world/BlockCatalogue.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/app/Debug.h"

namespace by {

namespace {

// Pieces of text between separators, empty pieces dropped.
std::vector<std::string> SplitNonEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        // After the last piece this is text.size() + 1, which ends the loop. For "a,,b" the starts
        // are 0, 2, 3 and 5, and the empty piece at 2 is dropped.
        start = end + 1;
    }
    return pieces;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A decimal 32-bit integer with optional surrounding blanks and a leading sign.
std::optional<int> ParseInt(const std::string& piece) {
    size_t begin = 0, end = piece.size();
    while (begin < end && IsBlank(piece[begin])) ++begin;
    while (end > begin && IsBlank(piece[end - 1])) --end;
    if (begin == end) return std::nullopt;
    std::string digits = piece.substr(begin, end - begin);
    size_t first = (digits[0] == '+' || digits[0] == '-') ? 1 : 0;
    if (first == digits.size()) return std::nullopt;
    for (size_t i = first; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] > '9') return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would reject a good number.
    errno = 0;
    long long value = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<UVRow> ParseRow(const std::string& numberList) {
    std::vector<int> numbers;
    for (const std::string& piece : SplitNonEmpty(numberList, ',')) {
        auto n = ParseInt(piece);
        if (!n) return std::nullopt;
        numbers.push_back(*n);
    }
    UVRow row{};
    if (numbers.size() == 12) {
        for (size_t i = 0; i < 12; ++i) row[i] = numbers[i];
    } else if (numbers.size() == 2) {
        // Two numbers serve all six faces: "3,1" becomes 3,1 six times over.
        for (size_t i = 0; i < 12; i += 2) {
            row[i] = numbers[0];
            row[i + 1] = numbers[1];
        }
    } else {
        return std::nullopt;
    }
    return row;
}

}  // namespace

BlockCatalogue ParseBlockCatalogue(const std::string& text) {
    BlockCatalogue catalogue;
    for (const std::string& line : SplitNonEmpty(text, '\n')) {
        std::vector<std::string> pieces = SplitNonEmpty(line, ';');
        bool named = pieces.size() > 1;
        catalogue.names.push_back(named ? pieces[1] : std::string());
        std::optional<UVRow> row = named ? ParseRow(pieces[0]) : std::nullopt;
        if (!row) Debug::Log("UV parse error");
        // Both lists grow by one for each line, even a bad one, because a skipped entry would
        // shift the ids of the blocks after it.
        catalogue.rows.push_back(row.value_or(UVRow{}));
    }
    return catalogue;
}

}  // namespace by
