#pragma once
#include <array>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace by {

// What a track can drive on an object.
enum class AnimProperty {
    LocalPosition,
    LocalRotation,  // a quaternion; keys given as Euler angles are turned into one
    LocalScale,
    Color,  // the whole colour of a ColorTarget (or of a renderer's material)
    Alpha,  // only the opacity, so game code keeps choosing the hue
};

// One sampled value of any property: xyz for positions and scales, xyzw for rotations, rgba
// for colours, the first slot for an opacity. A fixed-size value keeps sampling free of
// allocations.
struct AnimValue {
    std::array<float, 4> v{0.0f, 0.0f, 0.0f, 0.0f};

    static AnimValue Of(Vector3 p) { return {{p.x, p.y, p.z, 0.0f}}; }
    static AnimValue Of(Quaternion q) { return {{q.x, q.y, q.z, q.w}}; }
    static AnimValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    static AnimValue Of(float a) { return {{a, 0.0f, 0.0f, 0.0f}}; }

    Vector3 vector3() const { return {v[0], v[1], v[2]}; }
    Quaternion quaternion() const { return {v[0], v[1], v[2], v[3]}; }
    Color color() const { return {v[0], v[1], v[2], v[3]}; }
    float scalar() const { return v[0]; }

    bool operator==(const AnimValue&) const = default;
};

// Between a and b at t in [0, 1]: slerp for rotations, straight lines for everything else.
AnimValue MixValues(AnimProperty property, const AnimValue& a, const AnimValue& b, float t);

const char* PropertyName(AnimProperty property);
// False for a name that is no property.
bool PropertyFromName(const std::string& name, AnimProperty& out);

}  // namespace by
