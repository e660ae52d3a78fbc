#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace by {

// Column-major 4x4 matrix (the layout OpenGL reads): element (row, col) is m[col * 4 + row].
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Translate(Vector3 t) { return TRS(t, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Scale(Vector3 s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }
    static Matrix4x4 Rotate(Quaternion r) { return TRS(Vector3::zero(), r, Vector3::one()); }
    // Left-handed perspective looking down +z, depth mapped to [-1, 1].
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearZ,
                                  float farZ);
    // World-to-view for an eye at pos with the given rotation (view looks down +z).
    static Matrix4x4 View(Vector3 pos, Quaternion rot);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    void MultiplyVec4(const float in[4], float out[4]) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
};

}  // namespace by
