/*
 * Builds the matrix of the sun's shadow box and snaps its centre to a grid in the light's view
 * space. ShadowStepTexels turns a step in world units into the texel count that FitShadowFrame
 * takes.
 */
#include "platform/render/ShadowFrame.h"

#include <algorithm>
#include <cmath>

namespace by {

ShadowFrame FitShadowFrame(Vector3 focus, Vector3 lightDirection, float halfSize,
                           float depthHalfRange, int mapSize, int stepTexels) {
    Vector3 dir = lightDirection.normalized();
    if (dir == Vector3::zero()) dir = Vector3::down();
    // Near the vertical the usual up vector would be almost parallel to the light and leave the
    // view's roll undefined, so another axis stands in.
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    // The view sits at the origin, not at the focus: the snapping grid then depends on the light's
    // direction alone, and the focus only moves the box over it.
    Matrix4x4 view = Matrix4x4::View(Vector3::zero(), Quaternion::LookRotation(dir, up));
    Vector3 f = view.MultiplyPoint3x4(focus);
    float texel = 2.0f * halfSize / static_cast<float>(mapSize);
    float step = texel * static_cast<float>(std::max(stepTexels, 1));
    // Floor keeps the steps even across zero: with a step of 4, 5.3 becomes 4 and -0.5 becomes -4.
    f.x = std::floor(f.x / step) * step;
    f.y = std::floor(f.y / step) * step;
    // Depth needs no texel grid; it is stepped only so that a kept map stays valid.
    if (stepTexels > 1) f.z = std::floor(f.z / step) * step;
    Matrix4x4 proj =
        Matrix4x4::Orthographic(f.x - halfSize, f.x + halfSize, f.y - halfSize, f.y + halfSize,
                                f.z - depthHalfRange, f.z + depthHalfRange);
    return {proj * view, texel, 2.0f * depthHalfRange, f};
}

int ShadowStepTexels(float halfSize, int mapSize, float stepWorld) {
    float texel = 2.0f * halfSize / static_cast<float>(mapSize);
    // Rounded up so the step is never shorter than asked: halfSize 64 and mapSize 2048 give texels
    // of 0.0625, so 4 world units make 64 texels.
    return std::max(1, static_cast<int>(std::ceil(stepWorld / texel)));
}

}  // namespace by
