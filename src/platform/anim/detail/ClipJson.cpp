/*
 * Turns animation clips into JSON and back. Reading goes from the clip object to its tracks and
 * their keys: each key's numbers are flattened into a list, checked against the count its property
 * needs, and handed to a ClipBuilder that makes the clip. The readers report bad input by
 * throwing, with the clip and track named where known, and AnimationClip::FromJson turns that into
 * a null result and an error text. Writing walks the finished clip directly.
 */
#include "platform/anim/detail/ClipJson.h"

#include <stdexcept>
#include <vector>

#include "platform/anim/ClipBuilder.h"

namespace by::anim {

namespace {

using nlohmann::json;

// Makes a bare number and a list look alike, so an alpha key may be written 0.5 or [0.5]. An empty
// list passes here and is turned down by the count check in KeyValue.
std::vector<float> Numbers(const json& v, const std::string& where) {
    if (v.is_number()) return {v.get<float>()};
    if (!v.is_array()) throw std::runtime_error(where + ": a key value is a number or a list");
    std::vector<float> out;
    for (const json& n : v) {
        if (!n.is_number()) throw std::runtime_error(where + ": a key value holds a non-number");
        out.push_back(n.get<float>());
    }
    return out;
}

// Takes the property name as the file spells it, since euler and rotation end up as the same track
// property but need three and four numbers.
AnimValue KeyValue(const std::string& property, const std::vector<float>& n,
                   const std::string& where) {
    // Has to run before any n[i] is read, because the indexing itself is unchecked. With bounds 3
    // and 4 the message says "3 to 4", with equal bounds just the one number.
    auto need = [&](size_t lo, size_t hi) {
        if (n.size() < lo || n.size() > hi)
            throw std::runtime_error(where + ": a " + property + " key needs " +
                                     std::to_string(lo) +
                                     (lo == hi ? "" : " to " + std::to_string(hi)) + " numbers");
    };
    if (property == "position" || property == "scale") {
        need(3, 3);
        return AnimValue::Of(Vector3{n[0], n[1], n[2]});
    }
    if (property == "euler") {
        need(3, 3);
        return AnimValue::Of(Quaternion::Euler(n[0], n[1], n[2]));
    }
    if (property == "rotation") {
        need(4, 4);
        // Hand-written quaternions are rarely of exact unit length, so they are scaled to it here.
        return AnimValue::Of(Quaternion{n[0], n[1], n[2], n[3]}.normalized());
    }
    if (property == "color") {
        need(3, 4);
        // Three numbers mean an opaque colour: [1, 0, 0] becomes red with alpha 1.
        return AnimValue::Of(Color{n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f});
    }
    // What is left is a single-number property; TrackFromJson has refused unknown names before any
    // key gets here.
    need(1, 1);
    return AnimValue::Of(n[0]);
}

// The where text goes in front of the messages made here and in the key helpers, so a fault deep
// in a long file can be found.
AnimationTrack TrackFromJson(const json& t, const std::string& where) {
    if (!t.is_object()) throw std::runtime_error(where + " is not an object");
    std::string property = Member<std::string>(t, "property", "");
    AnimationTrack track;
    track.path = Member<std::string>(t, "path", "");
    // Euler keys are a way of writing rotation keys.
    if (!PropertyFromName(property == "euler" ? "rotation" : property, track.property))
        throw std::runtime_error(where + ": unknown property \"" + property + "\"");
    // Linear is the default and needs no assignment; any word but "step" or "linear" is an error
    // rather than a silent fallback.
    std::string interpolation = Member<std::string>(t, "interpolation", "linear");
    if (interpolation == "step") {
        track.interpolation = KeyInterpolation::Step;
    } else if (interpolation != "linear") {
        throw std::runtime_error(where + ": unknown interpolation \"" + interpolation + "\"");
    }
    auto keys = t.find("keys");
    if (keys == t.end() || !keys->is_array() || keys->empty())
        throw std::runtime_error(where + " has no keys");
    for (const json& k : *keys) {
        // Both members are checked for first because reading a missing key of a const json object
        // with [] is not defined.
        if (!k.is_object() || !k.contains("time") || !k.contains("value") || !k["time"].is_number())
            throw std::runtime_error(where + ": a key needs a time and a value");
        track.keys.push_back(
            {k["time"].get<float>(), KeyValue(property, Numbers(k["value"], where), where)});
    }
    return track;
}

// Gives the shapes KeyValue accepts. Rotations come out as four quaternion numbers, even when the
// file they were read from gave Euler angles.
json ValueToJson(AnimProperty p, const AnimValue& v) {
    switch (p) {
        case AnimProperty::LocalPosition:
        case AnimProperty::LocalScale:
            return json::array({v.v[0], v.v[1], v.v[2]});
        case AnimProperty::LocalRotation:
        case AnimProperty::Color:
            return json::array({v.v[0], v.v[1], v.v[2], v.v[3]});
        case AnimProperty::Alpha:
            return v.v[0];
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<AnimationClip> ClipFromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("a clip is not an object");
    std::string name = Member<std::string>(j, "name", "");
    if (name.empty()) throw std::runtime_error("a clip has no name");
    ClipBuilder b(name);
    b.Loop(Member<bool>(j, "loop", false));
    // The length is passed on only when the file gives one; otherwise the builder is left to
    // settle it.
    if (j.contains("length")) b.Length(Member<float>(j, "length", 0.0f));
    auto tracks = j.find("tracks");
    if (tracks == j.end() || !tracks->is_array())
        throw std::runtime_error("clip \"" + name + "\" has no list of tracks");
    // Tracks are counted from 1 in messages, so the first one in the list is "track 1".
    for (size_t i = 0; i < tracks->size(); ++i)
        b.Track(
            TrackFromJson((*tracks)[i], "clip \"" + name + "\" track " + std::to_string(i + 1)));
    return b.Build();
}

json ClipToJson(const AnimationClip& clip) {
    json tracks = json::array();
    for (const AnimationTrack& t : clip.tracks()) {
        json keys = json::array();
        for (const AnimKey& k : t.keys)
            keys.push_back({{"time", k.time}, {"value", ValueToJson(t.property, k.value)}});
        tracks.push_back(
            {{"path", t.path},
             {"property", PropertyName(t.property)},
             {"interpolation", t.interpolation == KeyInterpolation::Step ? "step" : "linear"},
             {"keys", keys}});
    }
    return {{"name", clip.name()},
            {"length", clip.length()},
            {"loop", clip.loop()},
            {"tracks", tracks}};
}

}  // namespace by::anim

namespace by {

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const std::string& text,
                                                       std::string& error) {
    try {
        return anim::ClipFromJson(nlohmann::json::parse(text));
    } catch (const std::exception& ex) {
        // Catches syntax errors from the parser as well as the faults thrown while the clip is
        // built. The error text is written only on failure, so callers should test the pointer.
        error = ex.what();
        return nullptr;
    }
}

std::string AnimationClip::ToJson() const {
    return anim::ClipToJson(*this).dump(2);
}

}  // namespace by
