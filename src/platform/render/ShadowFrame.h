#pragma once
#include "platform/math/Matrix4x4.h"

namespace by {

// The box the sun's shadow map covers: a square of 2 x halfSize across, seen along the
// light, centred on a focus point, reaching depthHalfRange toward and away from the sun.
struct ShadowFrame {
    Matrix4x4 worldToClip;
    float texelSize = 0.0f;   // world units per shadow-map texel
    float depthRange = 0.0f;  // world units from the near to the far side
    Vector3 centre;           // the box's snapped centre, in the light's view space
};

// The box is moved in whole texels only, so shadow edges stand still while the camera moves
// instead of crawling. With stepTexels above 1 it moves in steps of that many texels (also
// along the light), so that it stays put for a while and the map drawn into it can be kept.
ShadowFrame FitShadowFrame(Vector3 focus, Vector3 lightDirection, float halfSize,
                           float depthHalfRange, int mapSize, int stepTexels = 1);

// How many texels make a step of at least stepWorld world units in a frame of that size.
int ShadowStepTexels(float halfSize, int mapSize, float stepWorld);

}  // namespace by
