#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlProgram.h"

namespace by::gl {

class GpuMeshCache;
class GpuTextureCache;

// Everything about the frame that every surface needs: camera, sun, shadow, fog.
struct FrameLighting {
    Matrix4x4 worldToClip;
    Vector3 cameraPosition;
    Vector3 lightDirection = Vector3::down();  // the way the light travels
    Color lightColor = Color::black();         // times the light's intensity
    Color ambient = Color::black();
    int shadowRadius = -1;  // -1 no shadows, 0 single texel, 1 and more: filtered
    float shadowStrength = 0.0f;
    Matrix4x4 lightWorldToClip;
    float shadowBias = 0.0f;     // in shadow-map depth
    float normalOffset = 0.0f;   // world units
    unsigned shadowTexture = 0;  // the map of the mode; its filtering makes it hard or soft
    bool fog = false;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    Color fogColor;
};

// Draws meshes with their materials: lit or unlit, textured, cut out or blended.
class SurfacePass {
  public:
    bool Build(bool gles, std::string& error);
    void Begin(const FrameLighting& lighting);
    void Draw(const RenderItem& item, GpuMeshCache& meshes, GpuTextureCache& textures,
              RenderStats& stats);
    void End();

  private:
    struct Locations {
        int model, normalMatrix, viewProj, lightViewProj, normalOffset, texture, shadowMap, color,
            lit, vertexColors, cutoff, lightDir, lightColor, ambient, shadowRadius, shadowStrength,
            shadowBias, cameraPos, fog, fogColor;
        int packed;  // uPacked: the form the mesh's vertices come in
        int atlas;   // uAtlas: the atlas form's cell size and inset
    };
    static Locations Find(const GlProgram& program);
    // A program without shadows and one with a shadow lookup (hard or soft by the map bound).
    GlProgram programs_[2];
    Locations locations_[2]{};
    // The frame's program and its uniforms.
    const GlProgram* program_ = &programs_[0];
    Locations loc_{};
    int shadowRadius_ = -1;
};

}  // namespace by::gl
