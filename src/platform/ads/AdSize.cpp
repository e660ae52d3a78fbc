#include "platform/ads/AdSize.h"

#include <algorithm>

namespace by {

AdSize AdSize::AnchoredAdaptive(int widthDp) {
    AdSize s;
    s.width = std::max(widthDp, 0);
    // 50 at 320 wide, 90 from 728 on, linear in between.
    float t = std::clamp((static_cast<float>(s.width) - 320.0f) / (728.0f - 320.0f), 0.0f, 1.0f);
    s.height = 50 + static_cast<int>(t * 40.0f + 0.5f);
    return s;
}

}  // namespace by
