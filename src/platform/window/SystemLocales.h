#pragma once
#include <string>
#include <vector>

namespace by {

// The languages the user prefers, most wanted first, as the system reports them ("de_DE",
// "fr"); empty when it reports none.
std::vector<std::string> SystemLocales();

}  // namespace by
