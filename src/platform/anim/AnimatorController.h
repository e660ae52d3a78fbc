#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace by {

enum class AnimParamType { Float, Bool, Trigger };

struct AnimParamDef {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;
};

struct AnimCondition {
    enum class Mode { Greater, Less, IfTrue, IfFalse, Trigger };
    Mode mode = Mode::Greater;
    int parameter = -1;
    float threshold = 0.0f;
};

// A way from one state to another: it fires when all its conditions hold (and, with an exit
// time, once the source state has played that far), then cross-fades over duration seconds.
// A trigger among the conditions is used up by the firing.
struct AnimTransition {
    int from = -1;  // -1: from whatever state is playing
    int to = -1;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // in lengths of the source state's clip (1 = its end)
    float duration = 0.0f;  // seconds of cross-fade
    // A transition from any state skips the state it leads to unless this is set.
    bool canTransitionToSelf = false;
};

// What every state of a graph may animate: one entry per object path and property.
struct AnimBindingKey {
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    bool operator==(const AnimBindingKey&) const = default;
};

struct AnimState {
    std::string name;
    AnimationClipPtr clip;  // null: the state holds the rest pose
    float speed = 1.0f;
    int speedParameter = -1;       // a float parameter multiplied into speed, or -1
    std::vector<int> transitions;  // indices into the graph's transitions, tried in order
    // The index of the clip's track for each of the graph's bindings, or -1 where it has
    // none. Indices rather than pointers, so that a clip given more tracks later stays safe.
    std::vector<int> tracks;

    const AnimationTrack* Track(size_t binding) const {
        int i = tracks[binding];
        return i < 0 ? nullptr : &clip->tracks()[static_cast<size_t>(i)];
    }

    // Length in seconds that normalised time counts; a state without clip counts one second.
    float length() const;
};

// A state graph shared by any number of animators: parameters, states each playing a clip,
// and the transitions between them. Made with AnimatorControllerBuilder or read from JSON.
class AnimatorController {
  public:
    const std::vector<AnimParamDef>& parameters() const { return parameters_; }
    const std::vector<AnimState>& states() const { return states_; }
    const std::vector<AnimTransition>& transitions() const { return transitions_; }
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    const std::vector<AnimBindingKey>& bindings() const { return bindings_; }
    int defaultState() const { return defaultState_; }

    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;

    // Reads a graph, with the clips it plays, from JSON text; null with the reason in error.
    static std::shared_ptr<const AnimatorController> FromJson(const std::string& text,
                                                              std::string& error);

  private:
    friend class AnimatorControllerBuilder;

    std::vector<AnimParamDef> parameters_;
    std::vector<AnimState> states_;
    std::vector<AnimTransition> transitions_;
    std::vector<int> anyState_;
    std::vector<AnimBindingKey> bindings_;
    int defaultState_ = 0;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace by
