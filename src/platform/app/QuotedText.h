#pragma once
#include <cstddef>
#include <string>

namespace by {

// Outside text as a log line or message quotes it: in single quotes, control and non-ASCII
// bytes escaped (\n, \t, \xNN), and cut after maxChars characters with "..." so a damaged
// file cannot flood the log or break its lines.
std::string QuotedText(const std::string& text, size_t maxChars = 40);

}  // namespace by
