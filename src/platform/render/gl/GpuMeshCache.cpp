#include "platform/render/gl/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/render/gl/ShaderSources.h"

namespace by::gl {

namespace {

// Position, normal, texture coordinate, and a colour only for meshes that have colours.
constexpr int kFloatsPerVertex = 3 + 3 + 2;
constexpr int kFloatsPerColoredVertex = kFloatsPerVertex + 4;

int FloatsPerVertex(const Mesh& m) {
    return m.colors().empty() ? kFloatsPerVertex : kFloatsPerColoredVertex;
}

std::vector<float> Interleave(const Mesh& m) {
    const auto& pos = m.vertices();
    const auto& nor = m.normals();
    const auto& uv = m.uv();
    const auto& col = m.colors();
    const size_t stride = static_cast<size_t>(FloatsPerVertex(m));
    const bool colored = !col.empty();
    std::vector<float> out(pos.size() * stride);
    for (size_t i = 0; i < pos.size(); ++i) {
        float* v = &out[i * stride];
        Vector3 n = i < nor.size() ? nor[i] : Vector3::zero();
        Vector2 t = i < uv.size() ? uv[i] : Vector2::zero();
        v[0] = pos[i].x, v[1] = pos[i].y, v[2] = pos[i].z;
        v[3] = n.x, v[4] = n.y, v[5] = n.z;
        v[6] = t.x, v[7] = t.y;
        if (!colored) continue;
        Color c = i < col.size() ? col[i] : Color::white();
        v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
    }
    return out;
}

// Triangles that name a vertex the mesh lacks are dropped rather than read out of bounds.
template <class Index>
std::vector<Index> ValidTriangles(const Mesh& m) {
    const auto& t = m.triangles();
    auto count = static_cast<uint32_t>(m.vertexCount());
    std::vector<Index> out;
    out.reserve(t.size());
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] >= count || t[i + 1] >= count || t[i + 2] >= count) continue;
        out.insert(out.end(), {static_cast<Index>(t[i]), static_cast<Index>(t[i + 1]),
                               static_cast<Index>(t[i + 2])});
    }
    return out;
}

// A vertex of the block grid: the position in half cells, the normal's face and the water
// flag (see the vertex stages), and the texture coordinate as it is.
struct PackedVertex {
    int16_t x, y, z, w;
    float u, v;
};
static_assert(sizeof(PackedVertex) == 16);
constexpr int16_t kLowered = 8;

// The half-cell count of a coordinate, when decoding it gives the same float.
bool Halves(float f, int16_t& out) {
    const float h = std::nearbyint(f * 2.0f);
    if (!(h >= -32768.0f && h <= 32767.0f)) return false;
    const float back = h * 0.5f;
    if (std::memcmp(&back, &f, sizeof f) != 0 && !(back == 0.0f && f == 0.0f)) return false;
    out = static_cast<int16_t>(h);
    return true;
}

// The face of an axis normal (kFaceNormals' order in the vertex stages).
int FaceOf(Vector3 n) {
    const Vector3 faces[6] = {{0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};
    for (int f = 0; f < 6; ++f)
        if (n.x == faces[f].x && n.y == faces[f].y && n.z == faces[f].z) return f;
    return -1;
}

bool PackVertex(Vector3 p, Vector3 n, Vector2 t, PackedVertex& out) {
    const int face = FaceOf(n);
    if (face < 0 || !Halves(p.x, out.x) || !Halves(p.z, out.z)) return false;
    out.w = static_cast<int16_t>(face);
    if (!Halves(p.y, out.y)) {
        // A water surface: its cell's floor plus nine tenths, added as the mesher adds it.
        const float cell = std::floor(p.y);
        const float lowered = cell + 0.9f;
        if (std::memcmp(&lowered, &p.y, sizeof lowered) != 0 || !Halves(cell, out.y)) return false;
        out.w = static_cast<int16_t>(out.w | kLowered);
    }
    out.u = t.x, out.v = t.y;
    return true;
}

// The packed vertices, or false when a vertex is not of the block grid.
bool Pack(const Mesh& m, std::vector<PackedVertex>* out) {
    const auto& pos = m.vertices();
    const auto& nor = m.normals();
    const auto& uv = m.uv();
    if (!m.colors().empty() || nor.size() != pos.size() || uv.size() != pos.size() || pos.empty())
        return false;
    if (out) out->resize(pos.size());
    PackedVertex scratch{};
    for (size_t i = 0; i < pos.size(); ++i)
        if (!PackVertex(pos[i], nor[i], uv[i], out ? (*out)[i] : scratch)) return false;
    return true;
}

bool ShortIndices(const Mesh& m) {
    return m.vertexCount() <= 65536;
}

// Positions, normals, texture coordinates (and colours) as floats into the bound buffer; the
// bytes sent.
size_t UploadFloats(const Mesh& mesh) {
    const int floats = FloatsPerVertex(mesh);
    const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
    auto at = [](int n) { return reinterpret_cast<const void*>(n * sizeof(float)); };
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, at(3));
    glEnableVertexAttribArray(kUV);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride, at(6));
    if (floats == kFloatsPerColoredVertex) {
        glEnableVertexAttribArray(kColor);
        glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(8));
    } else {
        glDisableVertexAttribArray(kColor);  // reads the constant white the passes set
    }
    std::vector<float> vertices = Interleave(mesh);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    return vertices.size() * sizeof(float);
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, gpu] : entries_) Free(gpu);
}

const GpuMesh& GpuMeshCache::Get(const MeshPtr& mesh) {
    GpuMesh& gpu = entries_[mesh.get()];
    // A new mesh may sit at the address of one that died since the last sweep.
    bool same = !gpu.source.expired() && gpu.source.lock() == mesh;
    if (!same || gpu.version != mesh->version()) {
        gpu.source = mesh;
        // A mesh that let its lists go has nothing to send: it stays as it was drawn last.
        if (!mesh->listsReleased()) Upload(gpu, *mesh);
    }
    if (!mesh->keepOnCpu && !mesh->listsReleased() && gpu.version == mesh->version())
        mesh->ReleaseLists();
    return gpu;
}

bool GpuMeshCache::Packs(const Mesh& mesh) {
    return Pack(mesh, nullptr);
}

size_t GpuMeshCache::BytesFor(const Mesh& mesh) {
    size_t triangles = 0;
    const auto& t = mesh.triangles();
    const auto count = static_cast<uint32_t>(mesh.vertexCount());
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        triangles += t[i] < count && t[i + 1] < count && t[i + 2] < count;
    const size_t vertexBytes = Packs(mesh)
                                   ? sizeof(PackedVertex)
                                   : static_cast<size_t>(FloatsPerVertex(mesh)) * sizeof(float);
    return static_cast<size_t>(mesh.vertexCount()) * vertexBytes +
           triangles * 3 * (ShortIndices(mesh) ? sizeof(uint16_t) : sizeof(uint32_t));
}

void GpuMeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // The layout follows the mesh: a mesh may gain or lose its colours between versions.
    std::vector<PackedVertex> packed;
    gpu.packed = Pack(mesh, &packed);
    size_t vertexBytes = 0;
    if (gpu.packed) {
        const GLsizei stride = sizeof(PackedVertex);
        glDisableVertexAttribArray(kPosition);
        glDisableVertexAttribArray(kNormal);
        glDisableVertexAttribArray(kColor);
        glEnableVertexAttribArray(kPacked);
        glVertexAttribIPointer(kPacked, 4, GL_SHORT, stride, nullptr);
        glEnableVertexAttribArray(kUV);
        glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, u)));
        vertexBytes = packed.size() * sizeof(PackedVertex);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), packed.data(),
                     GL_STATIC_DRAW);
    } else {
        glDisableVertexAttribArray(kPacked);
        vertexBytes = UploadFloats(mesh);
    }

    size_t indexBytes = 0;
    if (ShortIndices(mesh)) {
        std::vector<uint16_t> indices = ValidTriangles<uint16_t>(mesh);
        indexBytes = indices.size() * sizeof(uint16_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices.data(),
                     GL_STATIC_DRAW);
        gpu.indexCount = static_cast<int>(indices.size());
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        std::vector<uint32_t> indices = ValidTriangles<uint32_t>(mesh);
        indexBytes = indices.size() * sizeof(uint32_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices.data(),
                     GL_STATIC_DRAW);
        gpu.indexCount = static_cast<int>(indices.size());
        gpu.indexType = GL_UNSIGNED_INT;
    }
    glBindVertexArray(0);
    gpu.bytes = vertexBytes + indexBytes;
    gpu.version = mesh.version();
    ++uploads_;
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

void GpuMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace by::gl
