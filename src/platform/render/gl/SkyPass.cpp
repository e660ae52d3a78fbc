/*
 * Draws the sky as one triangle without vertex buffers, from the inverse camera matrix and two
 * colours. Build must have succeeded before Draw, and the destructor needs the GL context current
 * to delete the vertex array.
 */
#include "platform/render/gl/SkyPass.h"

#include <epoxy/gl.h>

#include "platform/render/gl/ShaderSources.h"

namespace by::gl {

bool SkyPass::Build(bool gles, std::string& error) {
    if (!program_.Build(gles, kSkyVertex, kSkyFragment, error)) return false;
    inverse_ = program_.Location("uInverseViewProj");
    camera_ = program_.Location("uCameraPos");
    sky_ = program_.Location("uSky");
    horizon_ = program_.Location("uHorizon");
    fade_ = program_.Location("uFade");
    // The triangle comes from the vertex number alone, but a vertex array must be bound.
    glGenVertexArrays(1, &vao_);
    return true;
}

SkyPass::~SkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SkyPass::Draw(const Matrix4x4& worldToClip, Vector3 cameraPosition, Color sky, Color horizon,
                   bool fade) {
    program_.Use();
    // Turns clip-space points back into world space, so worldToClip must be invertible.
    Matrix4x4 inverse = worldToClip.inverse();
    glUniformMatrix4fv(inverse_, 1, GL_FALSE, inverse.m);
    glUniform3f(camera_, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    glUniform3f(sky_, sky.r, sky.g, sky.b);
    glUniform3f(horizon_, horizon.r, horizon.g, horizon.b);
    glUniform1i(fade_, fade ? 1 : 0);
    // Without a depth test the triangle covers whatever is already there, so the sky has to be
    // drawn before the surfaces.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Later passes and depth clears need depth writing on; blending and culling stay off.
    glDepthMask(GL_TRUE);
}

}  // namespace by::gl
