/*
 * Escapes text byte by byte into one printable, single-quoted line.
 */
#include "platform/app/QuotedText.h"

#include <cstdio>

namespace by {

std::string QuotedText(const std::string& text, size_t maxChars) {
    std::string out = "'";
    size_t shown = 0;
    for (char ch : text) {
        // Counts source bytes, not what they expand to: a limit of 2 turns a, newline, b into
        // 'a\n...', while text of exactly maxChars is not cut.
        if (shown == maxChars) {
            out += "...";
            break;
        }
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\' || c == '\'') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c >= 0x7f) {
            // Room for the four characters of \xNN and the terminating null.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += ch;
        }
        ++shown;
    }
    return out + "'";
}

}  // namespace by
