#pragma once
#include "platform/app/RunState.h"

namespace by {

// The reward the user has earned and not used yet: at most one, kept across scenes.
struct MyReward {
    static inline bool myReward = false;
    static inline double amount = 0.0;
    static inline const RunStateReset runStateReset{"MyReward", [] {
                                                        myReward = false;
                                                        amount = 0.0;
                                                    }};

    // Takes the pending reward: its amount, or 0 when there is none.
    static double UseReward();
};

}  // namespace by
