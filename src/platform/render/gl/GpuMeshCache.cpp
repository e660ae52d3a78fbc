/*
 * Keeps a copy of each drawn mesh in video memory and sends it again when the mesh's version
 * changes. Get looks the mesh up by address, calls Upload when the copy is missing or old, and
 * afterwards lets the mesh drop its own lists if it may. Upload picks a vertex form, packed where
 * the mesh allows it and floats otherwise, and an index list, either the mesh's own or one shared
 * by all meshes made of regular quads. Sweep frees the copies of meshes that have died. The OpenGL
 * context must be current wherever buffers are made, filled or freed.
 */
#include "platform/render/gl/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "platform/app/FramePhases.h"
#include "platform/render/gl/ShaderSources.h"

namespace by::gl {

namespace {

// Vertices that 16-bit indices reach.
constexpr int kShortIndexVertices = 65536;

// Colours are all or nothing for a mesh: if it has any, every vertex carries four more floats.
int FloatsPerVertex(const Mesh& m) {
    return m.colors().empty() ? kFloatsPerVertex : kFloatsPerColoredVertex;
}

// Lays each vertex out as position at 0, normal at 3, texture coordinate at 6 and, if present,
// colour at 8; UploadFloats names the same offsets to OpenGL, so the two must change together.
std::vector<float> Interleave(const Mesh& m) {
    const auto& pos = m.vertices();
    const auto& uv = m.uv();
    const auto& col = m.colors();
    // A mesh that leaves its normals out is lit as Mesh::RecalculateNormals would light it.
    std::vector<Vector3> worked;
    if (m.normals().empty() && !pos.empty()) worked = AreaWeightedNormals(pos, m.triangles());
    const auto& nor = m.normals().empty() ? worked : m.normals();
    const size_t stride = static_cast<size_t>(FloatsPerVertex(m));
    const bool colored = !col.empty();
    std::vector<float> out(pos.size() * stride);
    for (size_t i = 0; i < pos.size(); ++i) {
        float* v = &out[i * stride];
        // Lists shorter than the positions are filled up: zero for normals and texture
        // coordinates, white for colours.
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
    // An incomplete triangle at the end is left out: 7 indices give the triangles at 0 and 3, and
    // the seventh is ignored.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] >= count || t[i + 1] >= count || t[i + 2] >= count) continue;
        out.insert(out.end(), {static_cast<Index>(t[i]), static_cast<Index>(t[i + 1]),
                               static_cast<Index>(t[i + 2])});
    }
    return out;
}

bool ShortIndices(const Mesh& m) {
    // 65536 vertices still fit, as the highest index is then 65535.
    return m.vertexCount() <= kShortIndexVertices;
}

// The number of quads the mesh can draw from the shared index list, or 0 when it needs a list of
// its own. The limit on short indices also bounds the result to 65536 / 4 = 16384 quads, which
// keeps the numbers ShareQuads computes within 16 bits.
int SharedQuadsOf(const Mesh& m, VertexForm form) {
    if (form == VertexForm::Floats || !ShortIndices(m) || !FollowsQuadPattern(m)) return 0;
    return m.vertexCount() / 4;
}

// Positions, normals, texture coordinates (and colours) as floats into the bound buffer; the
// bytes sent.
size_t UploadFloats(const Mesh& mesh) {
    // The mesh's vertex array and vertex buffer must be bound already: the attribute calls record
    // both the layout and the buffer bound at that moment.
    const int floats = FloatsPerVertex(mesh);
    const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
    auto at = [](int n) { return reinterpret_cast<const void*>(n * sizeof(float)); };
    // The vertex array remembers which attributes are on, so each form switches off those the
    // other may have left on from an earlier version.
    glDisableVertexAttribArray(kPacked);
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

// The packed vertices into the bound buffer; the bytes sent.
size_t UploadPacked(const PackedMesh& packed) {
    glDisableVertexAttribArray(kPosition);
    glDisableVertexAttribArray(kNormal);
    glDisableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kPacked);
    const void* data = nullptr;
    size_t bytes = 0;
    if (packed.form == VertexForm::Atlas) {
        // The texture coordinate comes from w; the attribute reads a constant nobody uses.
        glDisableVertexAttribArray(kUV);
        glVertexAttribIPointer(kPacked, 4, GL_SHORT, sizeof(AtlasVertex), nullptr);
        data = packed.atlas.data();
        bytes = packed.atlas.size() * sizeof(AtlasVertex);
    } else {
        const GLsizei stride = sizeof(PackedVertex);
        glVertexAttribIPointer(kPacked, 4, GL_SHORT, stride, nullptr);
        glEnableVertexAttribArray(kUV);
        glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, u)));
        data = packed.packed.data();
        bytes = packed.packed.size() * sizeof(PackedVertex);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    return bytes;
}

template <class Index>
size_t UploadIndices(const Mesh& mesh, GpuMesh& gpu, GLenum type) {
    // The count comes from the filtered list, so a draw call never reaches past what was sent.
    std::vector<Index> indices = ValidTriangles<Index>(mesh);
    const size_t bytes = indices.size() * sizeof(Index);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), indices.data(),
                 GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(indices.size());
    gpu.indexType = type;
    return bytes;
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    // Meshes on the shared list hold no index buffer of their own, so the shared one is deleted
    // once, after the entries.
    for (auto& [key, gpu] : entries_) Free(gpu);
    if (sharedIndices_) glDeleteBuffers(1, &sharedIndices_);
}

const GpuMesh& GpuMeshCache::Get(const MeshPtr& mesh) {
    // An unknown address creates an empty entry, whose expired source leads to an upload below.
    GpuMesh& gpu = entries_[mesh.get()];
    // A new mesh may sit at the address of one that died since the last sweep.
    bool same = !gpu.source.expired() && gpu.source.lock() == mesh;
    if (!same || gpu.version != mesh->version()) {
        gpu.source = mesh;
        // A mesh that let its lists go has nothing to send: it stays as it was drawn last.
        if (!mesh->listsReleased()) Upload(gpu, *mesh);
    }
    // The lists are what an upload is made from, so they go only when the copy here is of the
    // mesh's present version.
    if (!mesh->keepOnCpu && !mesh->listsReleased() && gpu.version == mesh->version())
        mesh->ReleaseLists();
    return gpu;
}

bool GpuMeshCache::LetListsGo(const MeshPtr& mesh) {
    if (mesh->keepOnCpu || mesh->listsReleased()) return false;
    // Get may release the lists without sending anything, when the copy was already up to date.
    // Comparing the counter tells the two apart: true means that an upload took place.
    const int before = uploads_;
    Get(mesh);
    return uploads_ != before;
}

bool GpuMeshCache::Packs(const Mesh& mesh) {
    // With no place given for the result, the call serves only to learn the form.
    return PackVertices(mesh, nullptr) != VertexForm::Floats;
}

int GpuMeshCache::SharedQuads(const Mesh& mesh) {
    return SharedQuadsOf(mesh, PackVertices(mesh, nullptr));
}

size_t GpuMeshCache::SharedIndexBytes(int quads) {
    // Six 16-bit indices a quad: 100 quads take 1200 bytes.
    return static_cast<size_t>(quads) * 6 * sizeof(uint16_t);
}

// Works out what Upload would record in bytes without touching OpenGL, so it has to follow the
// same choices of form, index width and shared list.
size_t GpuMeshCache::BytesFor(const Mesh& mesh) {
    const VertexForm form = PackVertices(mesh, nullptr);
    const size_t vertices =
        static_cast<size_t>(mesh.vertexCount()) * VertexBytes(form, !mesh.colors().empty());
    if (SharedQuadsOf(mesh, form) > 0) return vertices;
    size_t triangles = 0;
    const auto& t = mesh.triangles();
    const auto count = static_cast<uint32_t>(mesh.vertexCount());
    // Counts just the triangles that ValidTriangles would keep. Two of them add 12 bytes with
    // short indices and 24 with wide ones.
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        triangles += t[i] < count && t[i + 1] < count && t[i + 2] < count;
    return vertices + triangles * 3 * (ShortIndices(mesh) ? sizeof(uint16_t) : sizeof(uint32_t));
}

void GpuMeshCache::ShareQuads(int quads) {
    // The list only grows. Its beginning is the same at any length, so meshes with fewer quads
    // keep drawing correctly from a longer one.
    if (quads <= sharedQuads_) return;
    std::vector<uint16_t> indices(static_cast<size_t>(quads) * 6);
    for (int q = 0; q < quads; ++q) {
        const auto n = static_cast<uint16_t>(q * 4);
        uint16_t* k = &indices[static_cast<size_t>(q) * 6];
        // Each quad becomes two triangles sharing the corner n: quad 1 has n = 4 and gives 4, 6, 5
        // and 4, 7, 6.
        k[0] = n, k[1] = static_cast<uint16_t>(n + 2), k[2] = static_cast<uint16_t>(n + 1);
        k[3] = n, k[4] = static_cast<uint16_t>(n + 3), k[5] = static_cast<uint16_t>(n + 2);
    }
    if (!sharedIndices_) glGenBuffers(1, &sharedIndices_);
    // Filled through a target no vertex array remembers, so no mesh's binding changes; every
    // vertex array that names the buffer sees the longer list.
    glBindBuffer(GL_COPY_WRITE_BUFFER, sharedIndices_);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(SharedIndexBytes(quads)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    sharedQuads_ = quads;
}

void GpuMeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    PhaseTimer timer(FramePhase::Upload);
    PackedMesh packed;
    gpu.form = PackVertices(mesh, &packed);
    gpu.atlasCell = packed.cellSize;
    const int quads = SharedQuadsOf(mesh, gpu.form);
    // Comes before the binding below, so that the shared buffer exists and is long enough for this
    // mesh.
    if (quads > 0) ShareQuads(quads);

    // The names are made on the first upload and reused for later versions, which only replace the
    // contents.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
    }
    // Stays bound until the end, because the vertex array stores the attribute layout and the
    // index buffer binding made in between.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // The layout follows the mesh: a mesh may gain or lose its colours between versions.
    const size_t vertexBytes =
        gpu.form == VertexForm::Floats ? UploadFloats(mesh) : UploadPacked(packed);

    size_t indexBytes = 0;
    if (quads > 0) {
        // An earlier version of the mesh may have had its own list; it is freed when the mesh
        // changes over to the shared one.
        if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
        gpu.indexBuffer = 0;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sharedIndices_);
        gpu.indexCount = quads * 6;
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        if (!gpu.indexBuffer) glGenBuffers(1, &gpu.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        indexBytes = ShortIndices(mesh) ? UploadIndices<uint16_t>(mesh, gpu, GL_UNSIGNED_SHORT)
                                        : UploadIndices<uint32_t>(mesh, gpu, GL_UNSIGNED_INT);
    }
    // Unbound so that index buffers bound later elsewhere do not replace the one stored for this
    // mesh.
    glBindVertexArray(0);
    // The shared list is not counted here, since it belongs to no single mesh.
    gpu.bytes = vertexBytes + indexBytes;
    gpu.version = mesh.version();
    ++uploads_;
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    // Clearing the names makes a second Free do nothing and a later Upload start afresh.
    gpu = {};
}

void GpuMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Until this runs, a dead mesh's buffers stay in video memory, as nothing tells the cache
        // when a mesh dies.
        if (it->second.source.expired()) {
            Free(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
            // steps forward only when nothing was removed.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace by::gl
