#pragma once
#include <optional>
#include <string>

#include "ads/MyAdmobIds.h"
#include "platform/app/RunState.h"
#include "platform/core/Component.h"

namespace by {

// Starts the advertising SDK once a run and reads the advert ids that every advert controller
// takes its unit id and test devices from. Later copies (the scene loaded again) change nothing.
class MyAdmobInitialize : public Component {
  public:
    static inline bool initialized = false;
    static inline std::optional<MyAdmobIds> myAdmobIds;
    static inline const RunStateReset runStateReset{"MyAdmobInitialize", [] {
                                                        initialized = false;
                                                        myAdmobIds.reset();
                                                    }};

    std::string admobIdsFile;  // the ids file's text

    void Awake() override;
};

}  // namespace by
