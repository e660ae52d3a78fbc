#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/gl/PackedVertices.h"

namespace by::gl {

// A mesh's copy in video memory: one vertex array with its buffers.
struct GpuMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;  // its own; 0 while it draws with the cache's shared quad indices
    int indexCount = 0;
    unsigned indexType = 0;  // GL_UNSIGNED_SHORT when every index fits, else GL_UNSIGNED_INT
    VertexForm form = VertexForm::Floats;
    float atlasCell = 0.0f;  // the atlas form's cell size (uAtlas)
    size_t bytes = 0;        // of its own buffers
    uint64_t version = 0;
    std::weak_ptr<Mesh> source;
};

// Keeps each live mesh's video copy up to date: uploaded on first use and again only when
// the mesh's version changes. Copies of meshes that no longer exist are freed by Sweep, so
// meshes replaced at run time do not pile up.
class GpuMeshCache {
  public:
    GpuMeshCache() = default;
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;
    ~GpuMeshCache();

    // The mesh's video copy, uploaded when its version is new. A mesh not kept on the CPU
    // (Mesh::keepOnCpu) lets its lists go once its version is uploaded.
    const GpuMesh& Get(const MeshPtr& mesh);
    // For a mesh not kept on the CPU that still holds its lists: makes its video copy if it
    // has none of this version, so that its lists go although nothing drew it. True when that
    // took an upload.
    bool LetListsGo(const MeshPtr& mesh);
    // The video memory a mesh's own copy takes: vertices without colours leave them out (the
    // attribute then reads white), and meshes of fewer than 65,536 vertices take 16-bit
    // indices. Meshes of the block grid (every point on half cells or a water surface's
    // height, every normal along an axis, no colours) go packed in 16 bytes a vertex, and in
    // 8 when every texture coordinate is also an atlas cell's corner (PackVertices). A packed
    // mesh of the mesher's quads with 16-bit indices (SharedQuads) draws with one index buffer
    // the cache shares among all of them, so its indices are not counted here: that buffer
    // counts once for the whole cache, SharedIndexBytes of the most quads any of them has.
    static size_t BytesFor(const Mesh& mesh);
    // Whether the mesh goes packed, in either form.
    static bool Packs(const Mesh& mesh);
    // The quads of a mesh that draws with the shared quad indices; 0 for one with its own.
    static int SharedQuads(const Mesh& mesh);
    // The shared quad indices' bytes when sized for this many quads.
    static size_t SharedIndexBytes(int quads);
    void Sweep();
    size_t size() const { return entries_.size(); }
    int uploads() const { return uploads_; }
    // The quads the shared index buffer holds: the most of any mesh drawn with it so far.
    int sharedQuads() const { return sharedQuads_; }

  private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    void ShareQuads(int quads);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> entries_;
    int uploads_ = 0;
    unsigned sharedIndices_ = 0;
    int sharedQuads_ = 0;
};

}  // namespace by::gl
