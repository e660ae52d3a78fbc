#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace by {

// The save files' numbers. Floats: at most 7 significant digits without trailing zeros, fixed
// for decimal exponents -4 to 6 ("0.0001", "1234567", "12.5"), else scientific with a sign and
// two exponent digits at least ("1E-05", "1.234568E+07"); whole numbers without a point.
// Always written with ".", whatever the system's locale, and read with "." or "," so files
// written under a comma locale keep loading.
namespace save_numbers {

void AppendFloat(std::string& out, float v);
void AppendInt(std::string& out, long long v);

// Whole fields only: "12x" or "" is no number. Floats must be finite.
bool ParseFloat(std::string_view field, float& out);
bool ParseInt(std::string_view field, int& out);
bool ParseInt64(std::string_view field, long long& out);

}  // namespace save_numbers
}  // namespace by
