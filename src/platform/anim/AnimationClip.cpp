#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace by {

AnimValue AnimationTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key later than time; the one before it is at or before time.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    if (interpolation == KeyInterpolation::Step) return a.value;
    float span = b.time - a.time;
    float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    return MixValues(property, a.value, b.value, t);
}

void AnimationClip::AddTrack(AnimationTrack track) {
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    if (track.property == AnimProperty::LocalRotation) {
        // Slerp takes the shorter way between two keys, so a turn between neighbouring keys
        // must stay under half a turn; a full spin needs at least three steps.
        for (AnimKey& k : track.keys) k.value = AnimValue::Of(k.value.quaternion().normalized());
    }
    tracks_.push_back(std::move(track));
}

const AnimationTrack* AnimationClip::FindTrack(const std::string& path,
                                               AnimProperty property) const {
    for (const AnimationTrack& t : tracks_)
        if (t.path == path && t.property == property) return &t;
    return nullptr;
}

float AnimationClip::LocalTime(float time) const {
    if (!(length_ > 0.0f)) return 0.0f;
    if (!loop_) return std::clamp(time, 0.0f, length_);
    float t = std::fmod(time, length_);
    if (t < 0.0f) t += length_;
    // fmod of a hair under a negative multiple rounds up to length itself.
    return t >= length_ ? 0.0f : t;
}

}  // namespace by
