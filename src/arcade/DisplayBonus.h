#pragma once
#include <string>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"

namespace by {

// The bonus label: the edge sensor leaves a message here, and the label shows it with its
// "start" pop on the next frame.
class DisplayBonus : public Component {
  public:
    static inline bool display = false;
    static inline std::string msg = "combo";
    static inline const RunStateReset runStateReset{"DisplayBonus", [] {
                                                        display = false;
                                                        msg = "combo";
                                                    }};

    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
