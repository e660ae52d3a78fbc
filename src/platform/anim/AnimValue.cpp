/*
 * Blends sampled animation values and maps properties to and from their text names. Both name
 * lookups search the same table, so the two directions can't disagree.
 */
#include "platform/anim/AnimValue.h"

#include <string>

namespace by {

AnimValue MixValues(AnimProperty property, const AnimValue& a, const AnimValue& b, float t) {
    // At or beyond either end the key's value is returned exactly, without rounding.
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    if (property == AnimProperty::LocalRotation)
        return AnimValue::Of(Quaternion::Slerp(a.quaternion(), b.quaternion(), t));
    AnimValue out;
    // From 2 to 6 at 0.25 gives 3. Slots that are zero in both values stay zero.
    for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return out;
}

namespace {

struct NamedProperty {
    AnimProperty property;
    const char* name;
};
constexpr NamedProperty kNames[] = {
    {AnimProperty::LocalPosition, "position"},
    {AnimProperty::LocalRotation, "rotation"},
    {AnimProperty::LocalScale, "scale"},
    {AnimProperty::Color, "color"},
    {AnimProperty::Alpha, "alpha"},
};

}  // namespace

const char* PropertyName(AnimProperty property) {
    for (const NamedProperty& n : kNames)
        if (n.property == property) return n.name;
    return "";
}

// Matches case exactly; out is left untouched when nothing matches.
bool PropertyFromName(const std::string& name, AnimProperty& out) {
    for (const NamedProperty& n : kNames) {
        if (name == n.name) {
            out = n.property;
            return true;
        }
    }
    return false;
}

}  // namespace by
