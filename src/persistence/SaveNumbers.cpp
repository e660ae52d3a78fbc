#include "persistence/SaveNumbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace by::save_numbers {

void AppendFloat(std::string& out, float v) {
    // A world that somehow holds NaN or infinity must still load: such a value is saved as 0.
    if (!std::isfinite(v) || v == 0.0f) {
        out += '0';
        return;
    }
    // Cells and chunk origins are whole numbers: written as integers, they skip the general
    // formatter, which is most of a big save's time. Below 10^7 the two agree digit for digit.
    if (v > -1e7f && v < 1e7f && v == static_cast<float>(static_cast<int>(v))) {
        AppendInt(out, static_cast<int>(v));
        return;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    for (char* p = buf; p != res.ptr; ++p) {
        if (*p == 'e') *p = 'E';
    }
    out.append(buf, res.ptr);
}

void AppendInt(std::string& out, long long v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

namespace {

// A plain whole number of up to 7 digits, the form of every cell and chunk field: read
// without the float parser. Anything else is left to it.
bool ParseSmallWhole(std::string_view field, float& out) {
    size_t i = field[0] == '-' ? 1 : 0;
    size_t digits = field.size() - i;
    if (digits == 0 || digits > 7) return false;
    int v = 0;
    for (; i < field.size(); ++i) {
        unsigned d = static_cast<unsigned>(field[i] - '0');
        if (d > 9) return false;
        v = v * 10 + static_cast<int>(d);
    }
    out = static_cast<float>(field[0] == '-' ? -v : v);
    return true;
}

}  // namespace

bool ParseFloat(std::string_view field, float& out) {
    if (field.empty() || field.size() > 64) return false;
    if (ParseSmallWhole(field, out)) return true;
    char buf[64];
    size_t n = 0;
    // from_chars takes no leading "+"; the file never writes one but a hand edit may.
    size_t from = field[0] == '+' ? 1 : 0;
    if (from == 1 && field.size() > 1 && (field[1] == '-' || field[1] == '+')) return false;
    for (size_t i = from; i < field.size(); ++i) buf[n++] = field[i] == ',' ? '.' : field[i];
    if (n == 0) return false;
    float v = 0.0f;
    auto res = std::from_chars(buf, buf + n, v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != buf + n || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseInt64(std::string_view field, long long& out) {
    if (field.empty()) return false;
    const char* first = field.data();
    const char* last = first + field.size();
    if (*first == '+') {
        ++first;
        if (first != last && *first == '-') return false;
    }
    long long v = 0;
    auto res = std::from_chars(first, last, v);
    if (res.ec != std::errc() || res.ptr != last || first == last) return false;
    out = v;
    return true;
}

bool ParseInt(std::string_view field, int& out) {
    long long v = 0;
    if (!ParseInt64(field, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace by::save_numbers
