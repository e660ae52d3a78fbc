#pragma once
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace by {

// Clips and state graphs shipped as JSON under assets/ (made by the tools in tools/).
struct AnimAssets {
    // Null, with the file and the reason in error, when the file is missing or wrong.
    static AnimationClipPtr LoadClip(const std::string& relative, std::string& error);
    static AnimatorControllerPtr LoadController(const std::string& relative, std::string& error);
};

}  // namespace by
