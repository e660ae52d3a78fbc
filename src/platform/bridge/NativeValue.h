#pragma once
#include <string>
#include <variant>

namespace by {

// An argument or result of a call into a native class: nothing, a flag, a whole number, a
// number or a text.
using NativeValue = std::variant<std::monostate, bool, long, double, std::string>;

}  // namespace by
