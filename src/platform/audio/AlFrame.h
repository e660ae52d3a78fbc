#pragma once
#include "platform/math/Vector3.h"

namespace by {

// The world is left-handed (x right, y up, z forward); OpenAL is right-handed with the
// listener looking down -z. Mirroring z carries points and directions across, and a sound on
// the listener's right stays on the right.
inline Vector3 ToAlFrame(Vector3 v) {
    return {v.x, v.y, -v.z};
}

}  // namespace by
