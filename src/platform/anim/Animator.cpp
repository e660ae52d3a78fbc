/*
 * Steps a shared, read-only state graph and poses objects from it. LateUpdate scales the frame
 * time and hands it to Evaluate, which looks for a transition, advances current_ (and source_
 * during a fade) and lets WritePose mix their values binding by binding. The graph holds no
 * playback data: parameter values, play positions and rest values live here, in arrays that run
 * parallel to the graph's parameters and bindings, so SetController has to rebuild or drop them
 * together. Play and CrossFade change only the play positions; the objects move at the next
 * Evaluate.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace by {

namespace {
// currentState and previousState return references, so the empty name needs storage that outlives
// the call.
const std::string kNone;
}

Animator::Animator(AnimatorControllerPtr controller) {
    SetController(std::move(controller));
}

// Bindings and play positions are left out on purpose: rest values belong to the original's
// objects, and with entered_ false the copy begins in the default state.
Animator::Animator(const Animator& o)
    : Component(o),
      updateMode(o.updateMode),
      speed(o.speed),
      controller_(o.controller_),
      floats_(o.floats_),
      flags_(o.flags_) {}

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    floats_.clear();
    flags_.clear();
    if (controller_) {
        for (const AnimParamDef& p : controller_->parameters()) {
            floats_.push_back(p.defaultFloat);
            // The type test keeps triggers unset at the start, whatever their defaultBool says.
            flags_.push_back(p.type == AnimParamType::Bool && p.defaultBool);
        }
    }
    // An empty list no longer matches the new graph's bindings, which makes WritePose call Bind.
    bindings_.clear();
    current_ = source_ = Playing{};
    blending_ = false;
    entered_ = false;
}

void Animator::Warn(const std::string& message) const {
    // The set remembers whole messages, so a problem met again each frame is logged once. It is
    // mutable because const getters warn too.
    if (warned_.insert(message).second)
        Debug::Log("Animator on " + gameObject().name() + ": " + message);
}

// Checks name and type together, so an index that comes back fits both floats_ and flags_. Callers
// must test for -1 before using it.
int Animator::Parameter(const std::string& name, AnimParamType type) const {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        Warn("no parameter \"" + name + "\"");
        return -1;
    }
    if (controller_->parameters()[static_cast<size_t>(i)].type != type) {
        Warn("parameter \"" + name + "\" is of another type");
        return -1;
    }
    return i;
}

void Animator::SetFloat(const std::string& name, float value) {
    int i = Parameter(name, AnimParamType::Float);
    if (i >= 0) floats_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(const std::string& name) const {
    int i = Parameter(name, AnimParamType::Float);
    return i >= 0 ? floats_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::SetBool(const std::string& name, bool value) {
    int i = Parameter(name, AnimParamType::Bool);
    if (i >= 0) flags_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(const std::string& name) const {
    int i = Parameter(name, AnimParamType::Bool);
    return i >= 0 && flags_[static_cast<size_t>(i)];
}

void Animator::SetTrigger(const std::string& name) {
    int i = Parameter(name, AnimParamType::Trigger);
    if (i >= 0) flags_[static_cast<size_t>(i)] = true;
}

void Animator::ResetTrigger(const std::string& name) {
    int i = Parameter(name, AnimParamType::Trigger);
    if (i >= 0) flags_[static_cast<size_t>(i)] = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    int i = Parameter(name, AnimParamType::Trigger);
    return i >= 0 && flags_[static_cast<size_t>(i)];
}

void Animator::Play(const std::string& state, float normalizedTime) {
    int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Warn("no state \"" + state + "\"");
        return;
    }
    float length = controller_->states()[static_cast<size_t>(s)].length();
    // Enter takes seconds: 0.25 of a 2 s clip goes in as 0.5 s, and Enter divides it back to 0.25.
    Enter(current_, s, normalizedTime * length);
    blending_ = false;
    // Without this the next Evaluate would replace the chosen state with the default one.
    entered_ = true;
}

void Animator::CrossFade(const std::string& state, float seconds) {
    int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        Warn("no state \"" + state + "\"");
        return;
    }
    // Before the first state is entered current_.state is -1, which cannot serve as the source of
    // a fade, so the state starts at full weight.
    if (!entered_) {
        Play(state);
        return;
    }
    BeginTransition(s, seconds);
}

const std::string& Animator::currentState() const {
    if (!controller_ || current_.state < 0) return kNone;
    return controller_->states()[static_cast<size_t>(current_.state)].name;
}

const std::string& Animator::previousState() const {
    if (!controller_ || !blending_) return kNone;
    return controller_->states()[static_cast<size_t>(source_.state)].name;
}

float Animator::normalizedTime() const {
    return current_.toNormalized;
}

float Animator::transitionWeight() const {
    if (!blending_) return 1.0f;
    // The last step of a fade can overshoot its duration, hence the cap: 0.1 s of 0.4 s gives
    // 0.25, and 0.5 s gives 1.
    return blendDuration_ > 0.0f ? std::fmin(1.0f, blendElapsed_ / blendDuration_) : 1.0f;
}

void Animator::Rebind() {
    // The split paths stay; WritePose reads the rest values again before it next writes.
    for (Binding& b : bindings_) b.hasRest = false;
}

void Animator::Bind() {
    bindings_.clear();
    for (const AnimBindingKey& key : controller_->bindings())
        bindings_.push_back({anim::SplitPath(key.path), false, {}});
}

void Animator::Enter(Playing& p, int state, float time) const {
    float n = time / controller_->states()[static_cast<size_t>(state)].length();
    // Both ends of the normalised span start equal, so the jump to this point does not count as
    // passing an exit time.
    p = {state, time, n, n};
}

void Animator::Advance(Playing& p, float dt) const {
    const AnimState& s = controller_->states()[static_cast<size_t>(p.state)];
    float rate = s.speed;
    if (s.speedParameter >= 0) rate *= floats_[static_cast<size_t>(s.speedParameter)];
    // Time is left unwrapped so that toNormalized goes on counting loops. With speed 2 and a speed
    // parameter of 0.5, a dt of 0.1 adds 0.1 s.
    p.time += dt * rate;
    p.fromNormalized = p.toNormalized;
    p.toNormalized = p.time / s.length();
}

// An empty list holds, which leaves the decision to the exit time. Triggers are just read here;
// clearing them before all conditions are known would lose them when a later one fails.
bool Animator::ConditionsHold(const AnimTransition& t) const {
    for (const AnimCondition& c : t.conditions) {
        auto i = static_cast<size_t>(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case AnimCondition::Mode::Greater:
                ok = floats_[i] > c.threshold;
                break;
            case AnimCondition::Mode::Less:
                ok = floats_[i] < c.threshold;
                break;
            case AnimCondition::Mode::IfTrue:
            case AnimCondition::Mode::Trigger:
                ok = flags_[i];
                break;
            case AnimCondition::Mode::IfFalse:
                ok = !flags_[i];
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimTransition& t) const {
    if (!t.hasExitTime) return true;
    const AnimState& s = controller_->states()[static_cast<size_t>(current_.state)];
    float now = current_.toNormalized;
    if (now < t.exitTime) return false;
    if (!s.clip || !s.clip->loop()) return true;
    // A looping state passes its exit point once per loop: the transition may fire only in
    // the frame after a pass, so that a state left mid-loop ends at the same phase.
    float pass = t.exitTime + std::floor(now - t.exitTime);
    // With exit time 0.75 and now at 2.8, the latest pass is 2.75. A step from 2.7 to 2.8 crossed
    // it and may fire; the next, from 2.8 to 2.9, did not and waits for 3.75.
    return pass > current_.fromNormalized;
}

void Animator::TryTransitions() {
    auto tryOne = [&](int index) {
        const AnimTransition& t = controller_->transitions()[static_cast<size_t>(index)];
        // The self test is for any-state transitions alone; one declared from a state to itself
        // may fire.
        if (t.from < 0 && t.to == current_.state && !t.canTransitionToSelf) return false;
        if (!ConditionsHold(t) || !ExitTimeReached(t)) return false;
        // Only the transition that fires uses up its triggers, so those of rejected ones stay set.
        for (const AnimCondition& c : t.conditions)
            if (c.mode == AnimCondition::Mode::Trigger)
                flags_[static_cast<size_t>(c.parameter)] = false;
        BeginTransition(t.to, t.duration);
        return true;
    };
    // Any-state transitions come before the state's own, and the first that fires ends the search.
    for (int i : controller_->anyStateTransitions())
        if (tryOne(i)) return;
    for (int i : controller_->states()[static_cast<size_t>(current_.state)].transitions)
        if (tryOne(i)) return;
}

void Animator::BeginTransition(int to, float seconds) {
    if (seconds > 0.0f) {
        // The outgoing state must be saved before Enter overwrites current_.
        source_ = current_;
        blending_ = true;
        blendElapsed_ = 0.0f;
        blendDuration_ = seconds;
    } else {
        blending_ = false;
    }
    Enter(current_, to, 0.0f);
}

AnimValue Animator::StateValue(const Playing& p, size_t binding) const {
    const AnimState& s = controller_->states()[static_cast<size_t>(p.state)];
    if (const AnimationTrack* track = s.Track(binding))
        return track->Sample(s.clip->LocalTime(p.time));
    // WritePose has filled in the rest value before it asks for a state's value.
    return bindings_[binding].rest;
}

void Animator::WritePose() {
    const auto& keys = controller_->bindings();
    if (bindings_.size() != keys.size()) Bind();
    float w = transitionWeight();
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        // The path is resolved anew each frame, so an object that appears later under it is picked
        // up.
        Transform* t = anim::ResolvePath(transform(), b.path);
        if (!t) {
            Warn("nothing at \"" + keys[i].path + "\"");
            continue;
        }
        AnimProperty property = keys[i].property;
        // Rest must be read before the first write, or it would be an animated value. A failed
        // read leaves hasRest false and is tried again next frame.
        if (!b.hasRest) {
            if (!anim::ReadProperty(*t, property, b.rest)) {
                Warn(std::string("no ") + PropertyName(property) + " to animate at \"" +
                     keys[i].path + "\"");
                continue;
            }
            b.hasRest = true;
        }
        AnimValue v = StateValue(current_, i);
        if (blending_) v = MixValues(property, StateValue(source_, i), v, w);
        anim::WriteProperty(*t, property, v, materials_);
    }
}

void Animator::Evaluate(float dt) {
    if (!controller_ || controller_->states().empty()) return;
    if (!entered_) {
        Enter(current_, controller_->defaultState(), 0.0f);
        entered_ = true;
    }
    if (!blending_) TryTransitions();
    Advance(current_, dt);
    if (blending_) {
        Advance(source_, dt);
        // The absolute value lets a fade run forward to its end even when a negative speed plays
        // the clips backwards.
        blendElapsed_ += std::fabs(dt);
    }
    WritePose();
    // The fade ends after the pose is written, so its last frame still shows weight 1. A 0.25 s
    // fade in steps of 0.1 s has weights 0.4, 0.8 and 1.
    if (blending_ && blendElapsed_ >= blendDuration_) blending_ = false;
}

void Animator::LateUpdate() {
    float dt = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // A speed of 0 stops clips and fades, but Evaluate still tests transitions and writes the
    // pose.
    Evaluate(dt * speed);
}

}  // namespace by
