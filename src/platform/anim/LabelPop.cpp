/*
 * Builds a three-state graph in code around one short scale-and-fade clip, entered from any state
 * by a trigger and left when the clip has played through.
 */
#include "platform/anim/LabelPop.h"

#include "platform/anim/ClipBuilder.h"
#include "platform/anim/ControllerBuilder.h"

namespace by {

AnimationClipPtr LabelPop::Clip() {
    const Vector3 over{1.2f, 1.2f, 1.2f};
    return ClipBuilder("pop")
        .Scale("", {{0.0f, Vector3::zero()}, {0.25f, over}, {kLength, Vector3::one()}})
        .Alpha("", {{0.0f, 0.0f}, {0.2f, 1.0f}})
        .Length(kLength)
        .Build();
}

AnimatorControllerPtr LabelPop::Controller(bool startHidden) {
    auto hidden = ClipBuilder("hidden")
                      .Scale("", {{0.0f, Vector3::zero()}})
                      .Alpha("", {{0.0f, 0.0f}})
                      .Build();
    AnimatorControllerBuilder b;
    b.Trigger(kTrigger);
    b.State("Hidden", hidden);
    b.State("Pop", Clip());
    b.State("Shown");
    b.DefaultState(startHidden ? "Hidden" : "Shown");
    // Any state includes Pop itself, so without the self permission a trigger set during the 0.4 s
    // pop could not restart it.
    b.AnyStateTransition("Pop").WhenTrigger(kTrigger).CanTransitionToSelf();
    b.Transition("Pop", "Shown").ExitTime(1.0f);
    return b.Build();
}

}  // namespace by
