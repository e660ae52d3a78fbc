#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace by {

// Builds a state graph in code:
//   AnimatorControllerBuilder b;
//   b.State("Idle");
//   b.State("Walk", walkClip).SpeedParameter("speed");
//   b.Transition("Idle", "Walk").WhenGreater("speed", 0.1f).Blend(0.2f);
//   b.Transition("Walk", "Idle").WhenLess("speed", 0.1f).Blend(0.2f);
//   auto graph = b.Build();
// Parameters named by conditions are declared with the type the condition needs; declare
// them first only to give a default. The first state is the default unless one is named.
class AnimatorControllerBuilder {
  public:
    class StateRef {
      public:
        StateRef& Speed(float s);
        // The state's speed is multiplied by this float parameter's value.
        StateRef& SpeedParameter(const std::string& parameter);

      private:
        friend class AnimatorControllerBuilder;
        StateRef(AnimatorControllerBuilder* b, size_t i) : b_(b), i_(i) {}
        AnimatorControllerBuilder* b_;
        size_t i_;
    };

    class TransitionRef {
      public:
        TransitionRef& WhenGreater(const std::string& parameter, float threshold);
        TransitionRef& WhenLess(const std::string& parameter, float threshold);
        TransitionRef& WhenTrue(const std::string& parameter);
        TransitionRef& WhenFalse(const std::string& parameter);
        TransitionRef& WhenTrigger(const std::string& parameter);
        TransitionRef& ExitTime(float normalizedTime);
        TransitionRef& Blend(float seconds);
        TransitionRef& CanTransitionToSelf(bool on = true);

      private:
        friend class AnimatorControllerBuilder;
        TransitionRef(AnimatorControllerBuilder* b, size_t i) : b_(b), i_(i) {}
        TransitionRef& When(AnimCondition::Mode mode, const std::string& parameter, float v);
        AnimatorControllerBuilder* b_;
        size_t i_;
    };

    AnimatorControllerBuilder& Float(const std::string& name, float defaultValue = 0.0f);
    AnimatorControllerBuilder& Bool(const std::string& name, bool defaultValue = false);
    AnimatorControllerBuilder& Trigger(const std::string& name);

    StateRef State(const std::string& name, AnimationClipPtr clip = nullptr);
    AnimatorControllerBuilder& DefaultState(const std::string& name);
    TransitionRef Transition(const std::string& from, const std::string& to);
    TransitionRef AnyStateTransition(const std::string& to);

    // Throws std::invalid_argument naming the fault: an unknown or doubled state, a
    // parameter used as two types, a transition with neither condition nor exit time (it
    // would fire every frame), a graph without states.
    AnimatorControllerPtr Build() const;

  private:
    struct PendingCondition {
        AnimCondition::Mode mode;
        std::string parameter;
        float threshold;
    };
    struct PendingState {
        std::string name;
        AnimationClipPtr clip;
        float speed = 1.0f;
        std::string speedParameter;
    };
    struct PendingTransition {
        std::string from;  // empty: any state
        std::string to;
        std::vector<PendingCondition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool canTransitionToSelf = false;
    };

    std::vector<AnimParamDef> parameters_;
    std::vector<PendingState> states_;
    std::vector<PendingTransition> transitions_;
    std::string defaultState_;
};

}  // namespace by
