/*
 * Builds 4x4 transforms and applies them to column vectors, so in a * b the right-hand matrix acts
 * first. TRS turns a position, rotation and scale into one matrix, and View inverts such a matrix
 * to go from world to eye space. Perspective and Orthographic then map eye space to clip space.
 * MultiplyPoint takes a point through the full matrix with its divide by w, while MultiplyPoint3x4
 * and MultiplyVector skip the bottom row.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace by {

// Each of the first three columns is where a scaled local axis lands after the rotation, so scale
// acts first, then rotation, then translation. With t = (5, 0, 0), no turn and s = (2, 1, 1), the
// point (1, 0, 0) goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    out.m[0] = cx.x;
    out.m[1] = cx.y;
    out.m[2] = cx.z;
    // The fourth element of each axis column stays 0, which makes the bottom row 0 0 0 1 and lets
    // MultiplyPoint3x4 leave that row out.
    out.m[3] = 0;
    out.m[4] = cy.x;
    out.m[5] = cy.y;
    out.m[6] = cy.z;
    out.m[7] = 0;
    out.m[8] = cz.x;
    out.m[9] = cz.y;
    out.m[10] = cz.z;
    out.m[11] = 0;
    out.m[12] = t.x;
    out.m[13] = t.y;
    out.m[14] = t.z;
    out.m[15] = 1;
    return out;
}

// Needs n and f to differ and aspect to be non-zero. With n = 1 and f = 3 the depth row is 2z - 3:
// z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
    Matrix4x4 out;
    float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    // A new matrix starts as the identity; a 1 left at (3, 3) would be added to w and spoil the
    // divide.
    for (float& v : out.m) v = 0;
    out.at(0, 0) = t / aspect;
    out.at(1, 1) = t;
    out.at(2, 2) = (f + n) / (f - n);
    out.at(2, 3) = -2.0f * f * n / (f - n);
    // Copies eye-space z into w, so the later divide shrinks things with distance.
    out.at(3, 2) = 1.0f;
    return out;
}

// Writes over the identity and keeps its 1 at (3, 3), so w stays 1. Each pair of bounds must
// differ. For l = 0 and r = 10 the scale is 0.2 and the offset -1, taking x = 0 to -1 and x = 10
// to 1.
Matrix4x4 Matrix4x4::Orthographic(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 out;
    out.at(0, 0) = 2.0f / (r - l);
    out.at(1, 1) = 2.0f / (t - b);
    out.at(2, 2) = 2.0f / (f - n);
    out.at(0, 3) = -(r + l) / (r - l);
    out.at(1, 3) = -(t + b) / (t - b);
    out.at(2, 3) = -(f + n) / (f - n);
    return out;
}

// Inverts the eye's own placement in the world. For an unturned eye at (0, 0, -10) the world
// origin comes out at (0, 0, 10), straight ahead.
Matrix4x4 Matrix4x4::View(Vector3 pos, Quaternion rot) {
    return TRS(pos, rot, Vector3::one()).inverse();
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // The result is gathered in a separate matrix, so an operand may also be the target, as in a =
    // a * b.
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(r, k) * o.at(k, c);
            out.at(r, c) = s;
        }
    }
    return out;
}

// The two arrays must not overlap, because out[0] is written before the later rows read in[0].
void Matrix4x4::MultiplyVec4(const float in[4], float out[4]) const {
    for (int r = 0; r < 4; ++r) {
        out[r] = at(r, 0) * in[0] + at(r, 1) * in[1] + at(r, 2) * in[2] + at(r, 3) * in[3];
    }
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float in[4] = {p.x, p.y, p.z, 1.0f}, o[4];
    MultiplyVec4(in, o);
    // A w of 0 has no finite point; dividing by 1 instead returns the raw x, y, z.
    float w = o[3] != 0.0f ? o[3] : 1.0f;
    return {o[0] / w, o[1] / w, o[2] / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, as a direction has no position. Scale still applies, so a
// unit vector may come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = at(c, r);
    return out;
}

// Divides the matrix of cofactors by the determinant, which works for projections as well as for
// TRS matrices. A matrix that cannot be inverted gives the identity.
Matrix4x4 Matrix4x4::inverse() const {
    const float* a = m;
    float inv[16];
    // Each entry is a signed 3x3 determinant. This one uses what remains after striking out row 0
    // and column 0.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of cofactors times the first column of the matrix gives the determinant
    // without further 3x3 work.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    // A zero scale on one axis ends here with the identity. The limit is on the determinant, which
    // is the cube of a uniform scale: 0.001 gives 1e-9 and is inverted, 1e-7 gives 1e-21 and is
    // not.
    if (std::fabs(det) < 1e-20f) return out;
    float id = 1.0f / det;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * id;
    return out;
}

}  // namespace by
