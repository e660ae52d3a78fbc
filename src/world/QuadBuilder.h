#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/AtlasCell.h"

namespace by {

// The texture coordinates' two ends along u and v of the atlas cell (uvx, uvy).
struct AtlasSpan {
    float u0, u1, w0, w1;  // no initial values: tables of them are filled as needed
    static constexpr AtlasSpan Of(float cellSize, int uvx, int uvy) {
        return {AtlasLow(cellSize, uvx), AtlasHigh(cellSize, uvx), AtlasLow(cellSize, uvy),
                AtlasHigh(cellSize, uvy)};
    }
};

// Appends one quad textured with the atlas cell (uvx, uvy), cells being cellSize wide in
// texture coordinates: v0 takes the cell's lower left, v1 lower right, v2 upper right, v3 upper
// left, and the triangles (0, 2, 1) and (0, 3, 2) face the side the corners turn clockwise on.
[[gnu::always_inline]] inline void AppendQuad(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3,
                                              int uvx, int uvy, int v_count,
                                              std::vector<Vector3>& temp_verts,
                                              std::vector<Vector2>& temp_uvs,
                                              std::vector<uint32_t>& temp_trangles,
                                              float cellSize) {
    temp_verts.push_back(v0);
    temp_verts.push_back(v1);
    temp_verts.push_back(v2);
    temp_verts.push_back(v3);
    const AtlasSpan a = AtlasSpan::Of(cellSize, uvx, uvy);
    temp_uvs.push_back({a.u0, a.w0});
    temp_uvs.push_back({a.u1, a.w0});
    temp_uvs.push_back({a.u1, a.w1});
    temp_uvs.push_back({a.u0, a.w1});
    const uint32_t n = static_cast<uint32_t>(v_count);
    for (uint32_t i : {n, n + 2, n + 1, n, n + 3, n + 2}) temp_trangles.push_back(i);
}

// The same for an atlas of uvsize x uvsize cells.
inline void AddQuad(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3, int uvx, int uvy, int v_count,
                    std::vector<Vector3>& temp_verts, std::vector<Vector2>& temp_uvs,
                    std::vector<uint32_t>& temp_trangles, int uvsize) {
    AppendQuad(v0, v1, v2, v3, uvx, uvy, v_count, temp_verts, temp_uvs, temp_trangles,
               1.0f / static_cast<float>(uvsize));
}

// The growing lists one mesh is built from, its running vertex count, and the box around its
// vertices. No normals are kept: every quad is flat and wound toward the side it faces, so its
// normal follows from its corners wherever one is needed (the upload to video memory, the
// collider).
struct MeshBuffers {
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> tris;
    int v_count = 0;
    Vector3 lo{kFar, kFar, kFar};
    Vector3 hi{-kFar, -kFar, -kFar};

    // An axis-aligned quad: v0 and v2 are opposite corners. What AppendQuad writes. Every value
    // is built in place from registers: copied from an array on the stack, values were stored
    // four bytes at a time and read back eight at a time, and every such read waited for the
    // stores to reach the cache.
    [[gnu::always_inline]] void Quad(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3, int uvx,
                                     int uvy, float cellSize) {
        Quad(v0, v1, v2, v3, AtlasSpan::Of(cellSize, uvx, uvy));
    }
    [[gnu::always_inline]] void Quad(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3,
                                     const AtlasSpan& atlas) {
        const float u0 = atlas.u0, u1 = atlas.u1, w0 = atlas.w0, w1 = atlas.w1;
        const uint32_t n = static_cast<uint32_t>(v_count);
        verts.emplace_back(v0.x, v0.y, v0.z);
        verts.emplace_back(v1.x, v1.y, v1.z);
        verts.emplace_back(v2.x, v2.y, v2.z);
        verts.emplace_back(v3.x, v3.y, v3.z);
        uvs.emplace_back(u0, w0);
        uvs.emplace_back(u1, w0);
        uvs.emplace_back(u1, w1);
        uvs.emplace_back(u0, w1);
        // Eight values, six used: built as two whole vectors, so the copy's reads each lie
        // within one earlier store.
        alignas(16) const uint32_t order[8] = {n, n + 2, n + 1, n, n + 3, n + 2, n, n};
        tris.insert(tris.end(), order, order + 6);
        Grow(v0);
        Grow(v2);
        v_count += 4;
    }
    [[gnu::always_inline]] void Grow(Vector3 p) {
        lo = {p.x < lo.x ? p.x : lo.x, p.y < lo.y ? p.y : lo.y, p.z < lo.z ? p.z : lo.z};
        hi = {p.x > hi.x ? p.x : hi.x, p.y > hi.y ? p.y : hi.y, p.z > hi.z ? p.z : hi.z};
    }
    // Grows the box by another box; an empty one (lo above hi) changes nothing.
    void Include(Vector3 boxLo, Vector3 boxHi) {
        lo = {boxLo.x < lo.x ? boxLo.x : lo.x, boxLo.y < lo.y ? boxLo.y : lo.y,
              boxLo.z < lo.z ? boxLo.z : lo.z};
        hi = {boxHi.x > hi.x ? boxHi.x : hi.x, boxHi.y > hi.y ? boxHi.y : hi.y,
              boxHi.z > hi.z ? boxHi.z : hi.z};
    }
    void EmptyBox() {
        lo = {kFar, kFar, kFar};
        hi = {-kFar, -kFar, -kFar};
    }
    void Reserve(size_t quads) {
        verts.reserve(quads * 4);
        uvs.reserve(quads * 4);
        tris.reserve(quads * 6);
    }
    bool empty() const { return tris.empty(); }
    void Clear() {
        verts.clear();
        uvs.clear();
        tris.clear();
        v_count = 0;
        EmptyBox();
    }

  private:
    static constexpr float kFar = 3.0e38f;
};

}  // namespace by
