/*
 * Gathers tracks in code and turns them into a clip. The typed methods give Add a conversion to
 * AnimValue, Add copies the keys into a track, and Track appends it. Build works on copies and
 * leaves the builder as it was, so it can be called again after more tracks are added.
 */
#include "platform/anim/ClipBuilder.h"

#include <algorithm>

namespace by {

ClipBuilder& ClipBuilder::Length(float seconds) {
    length_ = seconds;
    return *this;
}

ClipBuilder& ClipBuilder::Loop(bool on) {
    loop_ = on;
    return *this;
}

ClipBuilder& ClipBuilder::Position(const std::string& path, Keys<Vector3> keys,
                                   KeyInterpolation i) {
    return Add(path, AnimProperty::LocalPosition, keys, i,
               [](Vector3 v) { return AnimValue::Of(v); });
}

ClipBuilder& ClipBuilder::Rotation(const std::string& path, Keys<Quaternion> keys,
                                   KeyInterpolation i) {
    return Add(path, AnimProperty::LocalRotation, keys, i,
               [](Quaternion q) { return AnimValue::Of(q); });
}

ClipBuilder& ClipBuilder::EulerRotation(const std::string& path, Keys<Vector3> keys,
                                        KeyInterpolation i) {
    // Angles become quaternions key by key, so what lies between two keys is interpolated as a
    // rotation and not angle by angle.
    return Add(path, AnimProperty::LocalRotation, keys, i,
               [](Vector3 e) { return AnimValue::Of(Quaternion::Euler(e)); });
}

ClipBuilder& ClipBuilder::Scale(const std::string& path, Keys<Vector3> keys, KeyInterpolation i) {
    return Add(path, AnimProperty::LocalScale, keys, i, [](Vector3 v) { return AnimValue::Of(v); });
}

ClipBuilder& ClipBuilder::Tint(const std::string& path, Keys<Color> keys, KeyInterpolation i) {
    return Add(path, AnimProperty::Color, keys, i, [](Color c) { return AnimValue::Of(c); });
}

ClipBuilder& ClipBuilder::Alpha(const std::string& path, Keys<float> keys, KeyInterpolation i) {
    return Add(path, AnimProperty::Alpha, keys, i, [](float a) { return AnimValue::Of(a); });
}

ClipBuilder& ClipBuilder::Track(AnimationTrack track) {
    tracks_.push_back(std::move(track));
    return *this;
}

std::shared_ptr<AnimationClip> ClipBuilder::Build() const {
    float length = length_;
    // A negative length means none was set. Tracks ending at 0.3 and 0.5 give 0.5, whatever the
    // order of their keys; without keys the length is 0.
    if (length < 0.0f) {
        length = 0.0f;
        for (const AnimationTrack& t : tracks_)
            for (const AnimKey& k : t.keys) length = std::max(length, k.time);
    }
    auto clip = std::make_shared<AnimationClip>(name_, length, loop_);
    // AddTrack takes its track by value, so sorting does not touch the builder's own.
    for (const AnimationTrack& t : tracks_) clip->AddTrack(t);
    return clip;
}

}  // namespace by
