#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace by::gl {

// A mesh's copy in video memory: one vertex array with its buffers.
struct GpuMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    unsigned indexType = 0;  // GL_UNSIGNED_SHORT when every index fits, else GL_UNSIGNED_INT
    bool packed = false;     // vertices packed (kPacked and uv) instead of floats
    size_t bytes = 0;        // of both buffers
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
    // The video memory a mesh's copy takes: vertices without colours leave them out (the
    // attribute then reads white), and meshes of fewer than 65,536 vertices take 16-bit
    // indices. Meshes of the block grid (every point on half cells or a water surface's
    // height, every normal along an axis, no colours) go packed in 16 bytes a vertex.
    static size_t BytesFor(const Mesh& mesh);
    // Whether the mesh goes packed.
    static bool Packs(const Mesh& mesh);
    void Sweep();
    size_t size() const { return entries_.size(); }
    int uploads() const { return uploads_; }

  private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    static void Free(GpuMesh& gpu);

    std::unordered_map<const Mesh*, GpuMesh> entries_;
    int uploads_ = 0;
};

}  // namespace by::gl
