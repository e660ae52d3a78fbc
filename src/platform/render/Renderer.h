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

    static constexpr int kShadowMapSize = 2048;
    // The shadow map's box follows the camera in steps of about this many world units, so
    // that the map drawn into it can be kept while the player walks within a step.
    static constexpr float kShadowStep = 4.0f;
    // The solid draws are handed to the driver every this many triangles, so that a software
    // renderer fills the picture with the first while the rest are sent (DrawHandOver).
    static constexpr long kHandOverTriangles = 16000;

  private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace by
