#include "platform/anim/WalkCycle.h"

#include "platform/anim/ClipBuilder.h"
#include "platform/anim/ControllerBuilder.h"

namespace by {

namespace {

// A limb's swing over one cycle: forward, back, and through the middle between, starting
// from the middle so that a fade in from standing has nothing to catch up.
ClipBuilder& Swing(ClipBuilder& b, const std::string& path, float degrees, float cycle) {
    return b.EulerRotation(path, {{0.0f, {0.0f, 0.0f, 0.0f}},
                                  {0.25f * cycle, {degrees, 0.0f, 0.0f}},
                                  {0.5f * cycle, {0.0f, 0.0f, 0.0f}},
                                  {0.75f * cycle, {-degrees, 0.0f, 0.0f}},
                                  {cycle, {0.0f, 0.0f, 0.0f}}});
}

}  // namespace

AnimationClipPtr WalkCycle::Clip(const Rig& rig) {
    ClipBuilder b("walk");
    b.Loop().Length(rig.cycleSeconds);
    Swing(b, rig.leftLeg, rig.legSwing, rig.cycleSeconds);
    Swing(b, rig.rightLeg, -rig.legSwing, rig.cycleSeconds);
    Swing(b, rig.leftArm, -rig.armSwing, rig.cycleSeconds);
    Swing(b, rig.rightArm, rig.armSwing, rig.cycleSeconds);
    return b.Build();
}

AnimatorControllerPtr WalkCycle::Controller(const Rig& rig) {
    AnimatorControllerBuilder b;
    b.Float(kSpeed, 0.0f);
    b.State("Idle");
    b.State("Walk", Clip(rig)).Speed(1.0f / rig.referenceSpeed).SpeedParameter(kSpeed);
    b.Transition("Idle", "Walk").WhenGreater(kSpeed, kWalkThreshold).Blend(rig.blendSeconds);
    b.Transition("Walk", "Idle").WhenLess(kSpeed, kWalkThreshold).Blend(rig.blendSeconds);
    return b.Build();
}

}  // namespace by
