#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/detail/PoseAccess.h"
#include "platform/core/Component.h"

namespace by {

// Plays a state graph on its object and the objects below it.
//
// It runs in LateUpdate: parameters that game code sets in Update (in any component, in any
// order) show in the pose of the same frame. Each frame it first fires at most one
// transition (while a cross-fade runs none fires; triggers wait), then advances the playing
// states by the frame time, then writes the pose. So a state entered this frame shows its
// pose one frame time in, and a clip played once shows its last pose for a frame before an
// exit-time transition leaves it.
//
// Every property some state of the graph animates belongs to the animator: a state without
// a track for it puts it back to the value it had when the animator first found it (its rest
// pose), so an idle state may be left empty.
class Animator : public Component {
  public:
    enum class UpdateMode {
        GameTime,      // scaled frame time: a time scale of 0 freezes it
        UnscaledTime,  // runs on while the game is paused (popups)
    };

    UpdateMode updateMode = UpdateMode::GameTime;
    // Playback speed of the whole animator, on top of each state's.
    float speed = 1.0f;

    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller);
    // Copies the graph, the settings and the parameters' values; the copy starts afresh.
    Animator(const Animator& o);

    // Replaces the graph: parameters take their defaults, the default state starts.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    // A name the graph lacks, or of another type, is logged once and ignored.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Stays set until a transition it lets fire uses it up, or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Jumps to a state at once (ending any cross-fade), at a point in its clip.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    // Fades from the present pose into a state over seconds.
    void CrossFade(const std::string& state, float seconds);

    // The state playing, or being faded into; "" without a graph.
    const std::string& currentState() const;
    bool IsInState(const std::string& state) const { return currentState() == state; }
    // How far the current state has played, in lengths of its clip (1.5: half way through
    // its second loop).
    float normalizedTime() const;
    bool isInTransition() const { return blending_; }
    // The state being faded out of, "" when no cross-fade runs.
    const std::string& previousState() const;
    // The weight of the current state in the pose: from 0 up to 1 over a cross-fade.
    float transitionWeight() const;

    // One frame: transition, advance by dt seconds of animator time, write the pose.
    // LateUpdate calls it with the frame time of the update mode times speed.
    void Evaluate(float dt);
    // Forgets the rest pose, so that the next frame takes the present values as rest.
    void Rebind();

    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    struct Playing {
        int state = -1;
        float time = 0.0f;  // seconds into the state's clip, unwrapped
        // Normalised time before and after the latest advance (exit times are crossed).
        float fromNormalized = 0.0f;
        float toNormalized = 0.0f;
    };
    struct Binding {
        std::vector<std::string> path;
        bool hasRest = false;
        AnimValue rest;
    };

    void Bind();
    void Enter(Playing& p, int state, float time) const;
    void Advance(Playing& p, float dt) const;
    void TryTransitions();
    bool ConditionsHold(const AnimTransition& t) const;
    bool ExitTimeReached(const AnimTransition& t) const;
    void BeginTransition(int to, float seconds);
    AnimValue StateValue(const Playing& p, size_t binding) const;
    void WritePose();
    int Parameter(const std::string& name, AnimParamType type) const;
    void Warn(const std::string& message) const;

    AnimatorControllerPtr controller_;
    std::vector<float> floats_;  // per parameter
    std::vector<bool> flags_;    // bools and triggers, per parameter
    std::vector<Binding> bindings_;
    anim::OwnMaterials materials_;
    Playing current_;
    Playing source_;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    bool entered_ = false;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace by
