/*
 * Picks a random entry of sayings after ruling out an empty list.
 */
#include "editing/Talk.h"

#include "platform/math/Random.h"

namespace by {

std::string Talk::SayRandom() const {
    if (sayings.empty()) return "";
    return sayings[static_cast<size_t>(Random::Range(0, static_cast<int>(sayings.size())))];
}

}  // namespace by
