#pragma once
#include <string>

#include "platform/anim/AnimatorController.h"

namespace by {

// A walk for a figure of boxes: legs swing about their hips (the x axis) in opposition, arms
// against the leg of their side. States "Idle" (the figure as it was made) and "Walk";
// the float parameter "speed" (metres a second) starts the walk above 0.1 and sets its
// pace: at referenceSpeed one stride cycle takes cycleSeconds. Limbs rest unrotated.
struct WalkCycle {
    static constexpr const char* kSpeed = "speed";
    static constexpr float kWalkThreshold = 0.1f;

    struct Rig {
        std::string leftLeg = "LeftLeg";
        std::string rightLeg = "RightLeg";
        std::string leftArm = "LeftArm";
        std::string rightArm = "RightArm";
        float legSwing = 30.0f;  // degrees either way
        float armSwing = 20.0f;
        float cycleSeconds = 1.0f;
        float referenceSpeed = 4.0f;
        float blendSeconds = 0.15f;
    };

    static AnimationClipPtr Clip(const Rig& rig);
    static AnimatorControllerPtr Controller(const Rig& rig);
    static AnimatorControllerPtr Controller() { return Controller(Rig{}); }
};

}  // namespace by
