#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimValue.h"

namespace by {

enum class KeyInterpolation {
    Linear,  // straight between keys (slerp for rotations)
    Step,    // holds each key's value until the next key
};

struct AnimKey {
    float time = 0.0f;
    AnimValue value;
};

// One property of one object over time. The object is found by its child path from the
// animated object ("Body/LeftLeg"; "" is the animated object itself).
struct AnimationTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<AnimKey> keys;  // sorted by time

    // Before the first key the first value holds, after the last the last one.
    AnimValue Sample(float time) const;
};

// A named piece of motion: tracks over a length of time, played once or in a loop.
class AnimationClip {
  public:
    AnimationClip(std::string name, float length, bool loop)
        : name_(std::move(name)), length_(length), loop_(loop) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    // Keys are sorted here, so tracks may list them in any order.
    void AddTrack(AnimationTrack track);
    const AnimationTrack* FindTrack(const std::string& path, AnimProperty property) const;

    // A looping clip wraps the time into [0, length); a clip played once stops at its ends.
    float LocalTime(float time) const;

    // Reads a clip from JSON text (the format ToJson writes); null with the reason in error.
    static std::shared_ptr<AnimationClip> FromJson(const std::string& text, std::string& error);
    std::string ToJson() const;

  private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace by
