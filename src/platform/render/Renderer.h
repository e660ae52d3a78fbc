#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Draw2D.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Texture.h"

namespace by {

// Draws the loaded scenes as the main camera sees them: the sky, the sun's shadow map, the
// solid objects, the blended ones from back to front, then the interface's quads. The picture
// goes into a frame buffer of its own, which screenshots read and the window shows.
class Renderer {
  public:
    // Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context (gles says which). Null, with
    // the reason in error, when the shaders do not build.
    static std::unique_ptr<Renderer> Create(bool gles, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame of width x height pixels; extra quads are drawn after the interface's.
    void Render(int width, int height, const std::vector<Quad2D>& extra = {});
    // The last frame drawn, bottom row first.
    Texture ReadFrame() const;
    // Waits until the drawing asked for so far is done.
    void Finish() const;
    // Shows the last frame in the window's buffer of width x height pixels.
    void Present(int width, int height) const;

    const RenderStats& stats() const;
    // Meshes and textures held in video memory, and how often meshes were sent there.
    size_t gpuMeshCount() const;
    size_t gpuTextureCount() const;
    int meshUploads() const;
    // The texels a side of the sun's shadow maps made so far, added up: none until shadows
    // are first drawn, then only the map of each mode drawn.
    int shadowMapTexels() const;

    static constexpr int kShadowMapSize = 2048;
    // Soft shadows read a map of their own with texels twice as wide, one filtered lookup a
    // pixel: its edge fades over one of its texels, two of the hard map's.
    static constexpr int kSoftShadowMapSize = 1024;
    // The shadow map's box follows the camera in steps of about this many world units, so
    // that the map drawn into it can be kept while the player walks within a step.
    static constexpr float kShadowStep = 4.0f;
    // Meshes out of view sent to video memory a frame so that their lists go
    // (Mesh::keepOnCpu): about what a streaming patch makes in a frame.
    static constexpr int kUnseenUploadsPerFrame = 4;
    // With a renderer that draws on the processor, the scene is handed over for rasterising
    // after about this many triangles (DrawHandOver): its threads fill the picture with the
    // first draws while the rest are still being sent, and the triangles it holds waiting
    // stay few (about 70 bytes each with Mesa's llvmpipe: 60 MB for a frame at a view
    // distance of 12).
    static constexpr long kSoftwareFlushTriangles = 16000;
    // Parts handed over that may wait to be rasterised: the rasteriser takes one after another
    // while the next are sent, and the triangles waiting stay within a few MB instead of a
    // whole frame's (the sending waits for it only when it is that far behind, when the end
    // of the frame would have waited for it anyway).
    static constexpr int kSoftwarePartsAhead = 6;

  private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace by
