/*
 * Reads a state graph from JSON by replaying it as calls on an AnimatorControllerBuilder.
 * Parameters go in first, then the states with the clips they play, then the transitions, and
 * Build makes the final checks over the whole graph. The readers here check the shape of the JSON
 * and resolve clip names, leaving links between states to the builder. A fault at any stage is
 * thrown and ends up in FromJson as a null result with its message.
 */
#include <map>
#include <stdexcept>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ControllerBuilder.h"
#include "platform/anim/detail/ClipJson.h"

namespace by {

namespace {

using anim::Member;
using nlohmann::json;

// A missing list counts as an empty one. The result is a reference, either into j or to the static
// empty array, so it can be looped over without a copy as long as j lives.
const json& List(const json& j, const char* name) {
    static const json kEmpty = json::array();
    auto it = j.find(name);
    if (it == j.end()) return kEmpty;
    if (!it->is_array()) throw std::runtime_error(std::string("\"") + name + "\" is not a list");
    return *it;
}

// Runs before the transitions so that a default from the file is in place when a condition names
// the parameter. A trigger has no default to read.
void ReadParameters(const json& j, AnimatorControllerBuilder& b) {
    for (const json& p : List(j, "parameters")) {
        if (!p.is_object()) throw std::runtime_error("a parameter is not an object");
        std::string name = Member<std::string>(p, "name", "");
        std::string type = Member<std::string>(p, "type", "");
        if (type == "float") {
            b.Float(name, Member<float>(p, "default", 0.0f));
        } else if (type == "bool") {
            b.Bool(name, Member<bool>(p, "default", false));
        } else if (type == "trigger") {
            b.Trigger(name);
        } else {
            throw std::runtime_error("parameter \"" + name + "\" has unknown type \"" + type +
                                     "\"");
        }
    }
}

std::map<std::string, AnimationClipPtr> ReadClips(const json& j) {
    std::map<std::string, AnimationClipPtr> clips;
    for (const json& c : List(j, "clips")) {
        AnimationClipPtr clip = anim::ClipFromJson(c);
        // emplace leaves the first clip in place when the name is taken, and its false result is
        // what reveals the double.
        if (!clips.emplace(clip->name(), clip).second)
            throw std::runtime_error("clip \"" + clip->name() + "\" is there twice");
    }
    return clips;
}

void ReadStates(const json& j, const std::map<std::string, AnimationClipPtr>& clips,
                AnimatorControllerBuilder& b) {
    for (const json& s : List(j, "states")) {
        if (!s.is_object()) throw std::runtime_error("a state is not an object");
        std::string name = Member<std::string>(s, "name", "");
        std::string clipName = Member<std::string>(s, "clip", "");
        // Stays null for a state without a clip, which is allowed; only a name that matches no
        // clip is an error.
        AnimationClipPtr clip;
        if (!clipName.empty()) {
            auto it = clips.find(clipName);
            if (it == clips.end())
                throw std::runtime_error("state \"" + name + "\" plays unknown clip \"" + clipName +
                                         "\"");
            clip = it->second;
        }
        auto state = b.State(name, clip);
        state.Speed(Member<float>(s, "speed", 1.0f));
        std::string parameter = Member<std::string>(s, "speedParameter", "");
        // Without a parameter the state simply runs at its own speed, 1 unless the file gives
        // another.
        if (!parameter.empty()) state.SpeedParameter(parameter);
    }
}

// The mode word picks the builder call, and with it the type the parameter must have. The
// threshold matters only for greater and less, but one of the wrong type is refused in every mode.
void ReadCondition(const json& c, AnimatorControllerBuilder::TransitionRef& t) {
    if (!c.is_object()) throw std::runtime_error("a condition is not an object");
    std::string parameter = Member<std::string>(c, "parameter", "");
    std::string mode = Member<std::string>(c, "mode", "");
    float threshold = Member<float>(c, "threshold", 0.0f);
    if (mode == "greater") {
        t.WhenGreater(parameter, threshold);
    } else if (mode == "less") {
        t.WhenLess(parameter, threshold);
    } else if (mode == "true") {
        t.WhenTrue(parameter);
    } else if (mode == "false") {
        t.WhenFalse(parameter);
    } else if (mode == "trigger") {
        t.WhenTrigger(parameter);
    } else {
        throw std::runtime_error("condition on \"" + parameter + "\" has unknown mode \"" + mode +
                                 "\"");
    }
}

void ReadTransitions(const json& j, AnimatorControllerBuilder& b) {
    for (const json& tj : List(j, "transitions")) {
        if (!tj.is_object()) throw std::runtime_error("a transition is not an object");
        // A missing target becomes an empty name here and is left for Build to judge along with
        // other unknown states.
        std::string to = Member<std::string>(tj, "to", "");
        // Without a source the transition leaves from whatever state plays.
        auto t = tj.contains("from") ? b.Transition(Member<std::string>(tj, "from", ""), to)
                                     : b.AnyStateTransition(to);
        for (const json& c : List(tj, "conditions")) ReadCondition(c, t);
        // Set only when present, because Build tells a transition with an exit time from one
        // without and wants either that or a condition.
        if (tj.contains("exitTime")) t.ExitTime(Member<float>(tj, "exitTime", 1.0f));
        t.Blend(Member<float>(tj, "duration", 0.0f));
        t.CanTransitionToSelf(Member<bool>(tj, "canTransitionToSelf", false));
    }
}

}  // namespace

AnimatorControllerPtr AnimatorController::FromJson(const std::string& text, std::string& error) {
    try {
        json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error("a state graph is not an object");
        AnimatorControllerBuilder b;
        ReadParameters(j, b);
        // The clip map is a temporary that ends with this statement. The states hold shared
        // pointers, so the clips they play live on and the unused ones are freed.
        ReadStates(j, ReadClips(j), b);
        ReadTransitions(j, b);
        std::string defaultState = Member<std::string>(j, "defaultState", "");
        // Left unset when the file names none, so that the first state in the list becomes the
        // default.
        if (!defaultState.empty()) b.DefaultState(defaultState);
        return b.Build();
    } catch (const std::exception& ex) {
        // Build throws std::invalid_argument and the readers std::runtime_error; both arrive here,
        // as do parse errors.
        error = ex.what();
        return nullptr;
    }
}

}  // namespace by
