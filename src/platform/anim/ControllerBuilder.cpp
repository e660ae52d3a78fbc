/*
 * Records a state graph by name and resolves it into indices in Build. States, parameters and
 * transitions may be declared in any order, since names are looked up only at the end. State and
 * the transition methods return small handles that write their settings back into the builder's
 * pending entry. Build throws std::invalid_argument on a graph that does not hold together, and
 * changes nothing in the builder. It has to add states first, then match tracks to bindings, then
 * link transitions, as each step uses the indices of the one before.
 */
#include "platform/anim/ControllerBuilder.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace by {

using Builder = AnimatorControllerBuilder;

Builder::StateRef& Builder::StateRef::Speed(float s) {
    // The handle goes through the builder by index, which stays right as more states are appended.
    // The builder must outlive it.
    b_->states_[i_].speed = s;
    return *this;
}

Builder::StateRef& Builder::StateRef::SpeedParameter(const std::string& parameter) {
    b_->states_[i_].speedParameter = parameter;
    return *this;
}

Builder::TransitionRef& Builder::TransitionRef::When(AnimCondition::Mode mode,
                                                     const std::string& parameter, float v) {
    // Conditions add up: each call appends one, and all must hold for the transition to fire.
    b_->transitions_[i_].conditions.push_back({mode, parameter, v});
    return *this;
}

Builder::TransitionRef& Builder::TransitionRef::WhenGreater(const std::string& p, float v) {
    return When(AnimCondition::Mode::Greater, p, v);
}
Builder::TransitionRef& Builder::TransitionRef::WhenLess(const std::string& p, float v) {
    return When(AnimCondition::Mode::Less, p, v);
}
Builder::TransitionRef& Builder::TransitionRef::WhenTrue(const std::string& p) {
    return When(AnimCondition::Mode::IfTrue, p, 0.0f);
}
Builder::TransitionRef& Builder::TransitionRef::WhenFalse(const std::string& p) {
    return When(AnimCondition::Mode::IfFalse, p, 0.0f);
}
Builder::TransitionRef& Builder::TransitionRef::WhenTrigger(const std::string& p) {
    return When(AnimCondition::Mode::Trigger, p, 0.0f);
}

Builder::TransitionRef& Builder::TransitionRef::ExitTime(float normalizedTime) {
    b_->transitions_[i_].hasExitTime = true;
    b_->transitions_[i_].exitTime = normalizedTime;
    return *this;
}

Builder::TransitionRef& Builder::TransitionRef::Blend(float seconds) {
    // A negative time becomes 0, which is a cut without a fade.
    b_->transitions_[i_].duration = std::max(0.0f, seconds);
    return *this;
}

Builder::TransitionRef& Builder::TransitionRef::CanTransitionToSelf(bool on) {
    b_->transitions_[i_].canTransitionToSelf = on;
    return *this;
}

Builder& Builder::Float(const std::string& name, float defaultValue) {
    parameters_.push_back({name, AnimParamType::Float, defaultValue, false});
    return *this;
}

Builder& Builder::Bool(const std::string& name, bool defaultValue) {
    parameters_.push_back({name, AnimParamType::Bool, 0.0f, defaultValue});
    return *this;
}

Builder& Builder::Trigger(const std::string& name) {
    parameters_.push_back({name, AnimParamType::Trigger, 0.0f, false});
    return *this;
}

Builder::StateRef Builder::State(const std::string& name, AnimationClipPtr clip) {
    states_.push_back({name, std::move(clip), 1.0f, ""});
    return StateRef(this, states_.size() - 1);
}

Builder& Builder::DefaultState(const std::string& name) {
    defaultState_ = name;
    return *this;
}

Builder::TransitionRef Builder::Transition(const std::string& from, const std::string& to) {
    // An empty source marks an any-state transition in the pending list, so a nameless one let
    // through here would silently apply to all states.
    if (from.empty()) throw std::invalid_argument("a transition's source state has no name");
    transitions_.push_back({from, to, {}, false, 1.0f, 0.0f, false});
    return TransitionRef(this, transitions_.size() - 1);
}

Builder::TransitionRef Builder::AnyStateTransition(const std::string& to) {
    transitions_.push_back({"", to, {}, false, 1.0f, 0.0f, false});
    return TransitionRef(this, transitions_.size() - 1);
}

namespace {

const char* TypeName(AnimParamType t) {
    switch (t) {
        case AnimParamType::Float:
            return "float";
        case AnimParamType::Bool:
            return "bool";
        case AnimParamType::Trigger:
            return "trigger";
    }
    return "";
}

// The way a condition tests its parameter fixes the type that Build declares or demands for it.
AnimParamType TypeFor(AnimCondition::Mode mode) {
    switch (mode) {
        case AnimCondition::Mode::Greater:
        case AnimCondition::Mode::Less:
            return AnimParamType::Float;
        case AnimCondition::Mode::IfTrue:
        case AnimCondition::Mode::IfFalse:
            return AnimParamType::Bool;
        case AnimCondition::Mode::Trigger:
            return AnimParamType::Trigger;
    }
    return AnimParamType::Float;
}

// The parameter's index, declaring it with this type when the graph does not have it yet.
int Declare(std::vector<AnimParamDef>& params, const std::string& name, AnimParamType type) {
    if (name.empty()) throw std::invalid_argument("a parameter has no name");
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].name != name) continue;
        // A name has one type in the whole graph: WhenGreater on a parameter declared as a trigger
        // throws. An undeclared one takes the type of its first use and starts at 0 or false.
        if (params[i].type != type)
            throw std::invalid_argument("parameter \"" + name + "\" is a " +
                                        TypeName(params[i].type) + ", used as a " + TypeName(type));
        return static_cast<int>(i);
    }
    params.push_back({name, type, 0.0f, false});
    return static_cast<int>(params.size() - 1);
}

}  // namespace

AnimatorControllerPtr Builder::Build() const {
    if (states_.empty()) throw std::invalid_argument("a state graph needs a state");
    auto g = std::make_shared<AnimatorController>();
    for (const AnimParamDef& p : parameters_) {
        // This test must come before Declare, which would return the existing entry without a word
        // and leave the next line overwriting the wrong one.
        if (g->FindParameter(p.name) >= 0)
            throw std::invalid_argument("parameter \"" + p.name + "\" is declared twice");
        Declare(g->parameters_, p.name, p.type);
        // Declare adds the entry with blank defaults; the full definition then replaces it.
        g->parameters_.back() = p;
    }

    for (const PendingState& s : states_) {
        if (s.name.empty()) throw std::invalid_argument("a state has no name");
        if (g->FindState(s.name) >= 0)
            throw std::invalid_argument("state \"" + s.name + "\" is there twice");
        AnimState state;
        state.name = s.name;
        state.clip = s.clip;
        state.speed = s.speed;
        if (!s.speedParameter.empty())
            state.speedParameter = Declare(g->parameters_, s.speedParameter, AnimParamType::Float);
        g->states_.push_back(std::move(state));
        if (!s.clip) continue;
        // The bindings become the union of what the clips animate, each path and property once, in
        // the order first met.
        for (const AnimationTrack& t : s.clip->tracks()) {
            AnimBindingKey key{t.path, t.property};
            if (std::find(g->bindings_.begin(), g->bindings_.end(), key) == g->bindings_.end())
                g->bindings_.push_back(key);
        }
    }
    // This needs a second pass, because the list of bindings is complete only after the last
    // state. If idle moves \"Body\" and run moves \"Body\" and turns \"Leg\", idle gets {0, -1}
    // and run {0, 1}.
    for (AnimState& state : g->states_) {
        state.tracks.assign(g->bindings_.size(), -1);
        // A state without a clip keeps -1 throughout, so AnimState::Track returns null before it
        // would reach for the clip.
        if (!state.clip) continue;
        const auto& tracks = state.clip->tracks();
        for (size_t b = 0; b < g->bindings_.size(); ++b) {
            for (size_t t = 0; t < tracks.size(); ++t) {
                if (tracks[t].path == g->bindings_[b].path &&
                    tracks[t].property == g->bindings_[b].property) {
                    state.tracks[b] = static_cast<int>(t);
                    // When a clip has two tracks for one binding, the first is used.
                    break;
                }
            }
        }
    }

    auto stateIndex = [&](const std::string& name) {
        int i = g->FindState(name);
        if (i < 0) throw std::invalid_argument("no state \"" + name + "\"");
        return i;
    };
    for (const PendingTransition& pt : transitions_) {
        AnimTransition t;
        // All states are in the graph by now, so a transition may name one declared after it. An
        // unknown name throws.
        t.from = pt.from.empty() ? -1 : stateIndex(pt.from);
        t.to = stateIndex(pt.to);
        std::string where = (pt.from.empty() ? std::string("any state") : pt.from) + " -> " + pt.to;
        // With nothing to wait for, such a transition would fire as soon as it was tested.
        if (pt.conditions.empty() && !pt.hasExitTime)
            throw std::invalid_argument("transition " + where +
                                        " has neither condition nor exit time");
        for (const PendingCondition& c : pt.conditions)
            t.conditions.push_back(
                {c.mode, Declare(g->parameters_, c.parameter, TypeFor(c.mode)), c.threshold});
        t.hasExitTime = pt.hasExitTime;
        t.exitTime = pt.exitTime;
        t.duration = pt.duration;
        t.canTransitionToSelf = pt.canTransitionToSelf;
        int index = static_cast<int>(g->transitions_.size());
        g->transitions_.push_back(std::move(t));
        // Indices are appended in order of declaration, and the animator tries them in that order,
        // so an earlier transition wins when two could fire in the same frame.
        if (pt.from.empty()) {
            g->anyState_.push_back(index);
        } else {
            g->states_[static_cast<size_t>(g->transitions_.back().from)].transitions.push_back(
                index);
        }
    }
    // Without a chosen default the graph starts in the state declared first.
    g->defaultState_ = defaultState_.empty() ? 0 : stateIndex(defaultState_);
    return g;
}

}  // namespace by
