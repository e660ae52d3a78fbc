/*
 * Hands out the pending reward once: clearing the flag makes a second call return 0.
 */
#include "ads/MyReward.h"

namespace by {

double MyReward::UseReward() {
    if (!myReward) return 0.0;
    myReward = false;
    return amount;
}

}  // namespace by
