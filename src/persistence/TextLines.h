#pragma once
#include <string_view>
#include <vector>

namespace by {

// The lines of a text, split at "\n". Each line keeps whatever else it holds (a "\r" of a
// CR LF end is a character like any other: the readers decide). A final line end makes no
// empty line after it.
std::vector<std::string_view> SplitLines(std::string_view text, bool dropEmpty);

// The fields of a line, split at blanks, empty pieces dropped.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields);

}  // namespace by
