#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/anim/AnimationClip.h"

namespace by {

// Builds a clip in code:
//   auto pop = ClipBuilder("pop").Scale("", {{0, Vector3::zero()}, {0.3f, {1.2f, 1.2f, 1.2f}},
//                                            {0.5f, Vector3::one()}}).Build();
// Without an explicit length the clip lasts until its last key.
class ClipBuilder {
  public:
    template <class T>
    using Keys = std::initializer_list<std::pair<float, T>>;

    explicit ClipBuilder(std::string name) : name_(std::move(name)) {}

    ClipBuilder& Length(float seconds);
    ClipBuilder& Loop(bool on = true);

    ClipBuilder& Position(const std::string& path, Keys<Vector3> keys,
                          KeyInterpolation i = KeyInterpolation::Linear);
    ClipBuilder& Rotation(const std::string& path, Keys<Quaternion> keys,
                          KeyInterpolation i = KeyInterpolation::Linear);
    // Rotation keys as Euler angles in degrees.
    ClipBuilder& EulerRotation(const std::string& path, Keys<Vector3> keys,
                               KeyInterpolation i = KeyInterpolation::Linear);
    ClipBuilder& Scale(const std::string& path, Keys<Vector3> keys,
                       KeyInterpolation i = KeyInterpolation::Linear);
    ClipBuilder& Tint(const std::string& path, Keys<Color> keys,
                      KeyInterpolation i = KeyInterpolation::Linear);
    ClipBuilder& Alpha(const std::string& path, Keys<float> keys,
                       KeyInterpolation i = KeyInterpolation::Linear);
    ClipBuilder& Track(AnimationTrack track);

    std::shared_ptr<AnimationClip> Build() const;

  private:
    template <class T, class Convert>
    ClipBuilder& Add(const std::string& path, AnimProperty p, Keys<T> keys, KeyInterpolation i,
                     Convert convert) {
        AnimationTrack t{path, p, i, {}};
        for (const auto& [time, value] : keys) t.keys.push_back({time, convert(value)});
        return Track(std::move(t));
    }

    std::string name_;
    float length_ = -1.0f;  // until the last key
    bool loop_ = false;
    std::vector<AnimationTrack> tracks_;
};

}  // namespace by
