#pragma once
#include "platform/anim/AnimatorController.h"

namespace by {

// A label that pops in on the trigger "start": it grows from nothing to a little over its
// size and settles (scale 0 -> 1.2 -> 1 over 0.4 s) while it fades in over the first 0.2 s.
// States: "Hidden" (scale 0, transparent), "Pop", and "Shown" (the label as it was made).
// The trigger works from any state, so a label pops again each time it is set (the
// arcade's bonus label, the record message). The animator goes on the label's own object,
// whose Graphic (Text or Image) takes the fade.
struct LabelPop {
    static constexpr const char* kTrigger = "start";
    static constexpr float kLength = 0.4f;
    static AnimationClipPtr Clip();
    // Starts in "Hidden", or in "Shown" for a label that is on screen before it first pops.
    static AnimatorControllerPtr Controller(bool startHidden = true);
};

}  // namespace by
