/*
 * Renders a list of casters into the shadow map with one depth program, whose uniform locations
 * Build looks up once. Draw lets the map bind and clear itself, sets the state shared by all
 * casters, then issues one indexed draw for each non-empty mesh. It leaves the map's frame buffer
 * and viewport in place and face culling off, so the next pass must set its own.
 */
#include "platform/render/gl/ShadowPass.h"

#include <epoxy/gl.h>

#include "platform/render/AtlasCell.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/GpuTextureCache.h"
#include "platform/render/gl/ShaderSources.h"
#include "platform/render/gl/ShadowMap.h"

namespace by::gl {

bool ShadowPass::Build(bool gles, std::string& error) {
    const std::string vertex = std::string(kPackedVertex) + kShadowVertex;
    if (!program_.Build(gles, vertex.c_str(), kShadowFragment, error)) return false;
    model_ = program_.Location("uModel");
    lightViewProj_ = program_.Location("uLightViewProj");
    texture_ = program_.Location("uTexture");
    cutoff_ = program_.Location("uCutoff");
    alpha_ = program_.Location("uAlpha");
    packed_ = program_.Location("uPacked");
    atlas_ = program_.Location("uAtlas");
    return true;
}

void ShadowPass::Draw(const std::vector<RenderItem>& casters, const Matrix4x4& lightWorldToClip,
                      ShadowMap& map, GpuMeshCache& meshes, GpuTextureCache& textures,
                      RenderStats& stats) {
    map.Begin();
    program_.Use();
    glUniformMatrix4fv(lightViewProj_, 1, GL_FALSE, lightWorldToClip.m);
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both sides cast: thin cut-out quads and open meshes throw shadows from either side.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on slopes, so that a lit surface does not
    // shadow itself through rounding.
    glPolygonOffset(1.5f, 2.0f);
    for (const RenderItem& item : casters) {
        const GpuMesh& gpu = meshes.Get(item.mesh);
        if (gpu.indexCount == 0) continue;
        const Material& m = *item.material;
        bool cut = m.kind == MaterialKind::Cutout;
        glUniformMatrix4fv(model_, 1, GL_FALSE, item.localToWorld.m);
        // Alpha is never below -1, so that value switches the cut-out test off for other kinds of
        // material.
        glUniform1f(cutoff_, cut ? m.alphaCutoff : -1.0f);
        glUniform1f(alpha_, m.color.a);
        // Only cut-outs need their own picture for the shape of the shadow; the rest share one
        // plain texture.
        glBindTexture(GL_TEXTURE_2D, cut ? textures.Get(m.mainTexture) : textures.white());
        glUniform1i(packed_, static_cast<int>(gpu.form));
        // Other vertex forms leave uAtlas at its previous value, so the shader may rely on it only
        // in the atlas form.
        if (gpu.form == VertexForm::Atlas) glUniform2f(atlas_, gpu.atlasCell, kAtlasInset);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr);
        ++stats.drawCalls;
        ++stats.shadowDrawCalls;
        // Three indices make a triangle: 36 indices count as 12.
        stats.triangles += gpu.indexCount / 3;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace by::gl
