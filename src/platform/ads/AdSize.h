#pragma once

namespace by {

// A banner's size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;

    // The anchored adaptive banner for the current orientation at this width: as wide as
    // asked, and a height that grows with the width from 50 to 90 (a phone's 320 gets 50, a
    // tablet's 728 and more get 90).
    static AdSize AnchoredAdaptive(int widthDp);
};

enum class AdPosition { Bottom, Top };

}  // namespace by
