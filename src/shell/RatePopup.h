#pragma once
#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace by {

// Counts the runs and asks for a rating in every third one until the player rated or said no.
// Only the first of these that starts in a run counts.
class RatePopup : public Component {
  public:
    Template ratePfb;
    static inline bool firstStart = true;
    static inline const RunStateReset runStateReset{"RatePopup", [] { firstStart = true; }};

    void Start() override;
    void FirstStart();
};

}  // namespace by
