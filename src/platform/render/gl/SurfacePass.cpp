/*
 * Draws the visible meshes, one call per item, with one of two programs that differ in their
 * shadow lookup. After a single Build, each frame runs Begin, then Draw for each item, then End.
 * Begin chooses the program and uploads what the whole frame shares, keeping the uniform locations
 * and shadow radius that Draw reads. Draw sets only what depends on the item, so no other program
 * may be made current in between.
 */
#include "platform/render/gl/SurfacePass.h"

#include <epoxy/gl.h>

#include "platform/render/AtlasCell.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/GpuTextureCache.h"
#include "platform/render/gl/ShaderSources.h"

namespace by::gl {

namespace {

// The matrix that carries normals: the inverse transpose of the upper 3 x 3, so that
// scaled objects keep their normals at right angles to their faces.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // With a scale of (2, 1, 1) the result is the diagonal (0.5, 1, 1). The copy below is column
    // by column, as GL expects: row 0 of column 1 lands in out[3]. The model matrix must be
    // invertible.
    Matrix4x4 n = model.inverse().transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.at(r, c);
}

// Which of the programs draws a frame with shadows of that filter radius.
int ProgramFor(int shadowRadius) {
    // Radius -1 takes program 0; 0 and 2 both take program 1, since hard or soft is settled by the
    // map's filtering.
    return shadowRadius < 0 ? 0 : 1;
}

}  // namespace

bool SurfacePass::Build(bool gles, std::string& error) {
    const std::string vertex = std::string(kPackedVertex) + kSurfaceVertex;
    for (int i = 0; i < 2; ++i) {
        std::string fragment = std::string(kSurfaceFragment) + kSurfaceVisibility[i];
        if (!programs_[i].Build(gles, vertex.c_str(), fragment.c_str(), error)) return false;
        // Each program has its own locations for the same names, so they are looked up per program
        // and never shared.
        locations_[i] = Find(programs_[i]);
    }
    return true;
}

SurfacePass::Locations SurfacePass::Find(const GlProgram& program) {
    auto L = [&](const char* n) { return program.Location(n); };
    // The values fill Locations by position, so this order must match the order of its fields
    // exactly; all are ints, and the compiler would not notice a swap.
    return {L("uModel"),        L("uNormalMatrix"), L("uViewProj"),     L("uLightViewProj"),
            L("uNormalOffset"), L("uTexture"),      L("uShadowMap"),    L("uColor"),
            L("uLit"),          L("uVertexColors"), L("uCutoff"),       L("uLightDir"),
            L("uLightColor"),   L("uAmbient"),      L("uShadowRadius"), L("uShadowStrength"),
            L("uShadowBias"),   L("uCameraPos"),    L("uFog"),          L("uFogColor"),
            L("uPacked"),       L("uAtlas")};
}

void SurfacePass::Begin(const FrameLighting& f) {
    program_ = &programs_[ProgramFor(f.shadowRadius)];
    loc_ = locations_[ProgramFor(f.shadowRadius)];
    program_->Use();
    glUniformMatrix4fv(loc_.viewProj, 1, GL_FALSE, f.worldToClip.m);
    glUniformMatrix4fv(loc_.lightViewProj, 1, GL_FALSE, f.lightWorldToClip.m);
    glUniform1f(loc_.normalOffset, f.normalOffset);
    glUniform1i(loc_.texture, 0);
    // Colour textures use unit 0 and the shadow map unit 1. A program without one of these
    // uniforms has location -1, which GL ignores.
    glUniform1i(loc_.shadowMap, 1);
    glUniform3f(loc_.lightDir, f.lightDirection.x, f.lightDirection.y, f.lightDirection.z);
    glUniform3f(loc_.lightColor, f.lightColor.r, f.lightColor.g, f.lightColor.b);
    glUniform3f(loc_.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
    glUniform1f(loc_.shadowStrength, f.shadowStrength);
    glUniform1f(loc_.shadowBias, f.shadowBias);
    glUniform3f(loc_.cameraPos, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
    // The third component is the fog switch: 1 on, 0 off.
    glUniform3f(loc_.fog, f.fogStart, f.fogEnd, f.fog ? 1.0f : 0.0f);
    glUniform3f(loc_.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    shadowRadius_ = f.shadowRadius;
    // Meshes without vertex colours leave the attribute off and read this.
    glVertexAttrib4f(kColor, 1.0f, 1.0f, 1.0f, 1.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, f.shadowTexture);
    // Unit 0 must be the active one when Begin ends, because Draw binds its texture without
    // choosing a unit.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the world's front faces are wound clockwise
    glCullFace(GL_BACK);
}

void SurfacePass::Draw(const RenderItem& item, GpuMeshCache& meshes, GpuTextureCache& textures,
                       RenderStats& stats) {
    const Material& m = *item.material;
    const GpuMesh& gpu = meshes.Get(item.mesh);
    // An empty mesh leaves before any state or count is touched.
    if (gpu.indexCount == 0) return;
    bool blended = IsBlended(m);
    if (blended) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still hidden by nearer solid ones but do not hide what is drawn
        // after them, so the order of the calls decides how they layer.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (m.twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    float normals[9];
    NormalMatrix(item.localToWorld, normals);
    glUniformMatrix4fv(loc_.model, 1, GL_FALSE, item.localToWorld.m);
    glUniformMatrix3fv(loc_.normalMatrix, 1, GL_FALSE, normals);
    glUniform4f(loc_.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1i(loc_.lit, m.kind == MaterialKind::Unlit ? 0 : 1);
    glUniform1i(loc_.vertexColors, m.kind == MaterialKind::VertexColor ? 1 : 0);
    glUniform1f(loc_.cutoff, m.kind == MaterialKind::Cutout ? m.alphaCutoff : -1.0f);
    // An object that takes no shadows keeps the frame's program and gets radius -1 instead, which
    // saves a program switch.
    glUniform1i(loc_.shadowRadius, item.renderer->receiveShadows ? shadowRadius_ : -1);
    glBindTexture(GL_TEXTURE_2D, textures.Get(m.mainTexture));
    glUniform1i(loc_.packed, static_cast<int>(gpu.form));
    if (gpu.form == VertexForm::Atlas) glUniform2f(loc_.atlas, gpu.atlasCell, kAtlasInset);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr);
    ++stats.drawCalls;
    ++stats.objects;
    stats.triangles += gpu.indexCount / 3;
}

void SurfacePass::End() {
    glBindVertexArray(0);
    // The last item may have been blended, and a depth clear does nothing while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace by::gl
