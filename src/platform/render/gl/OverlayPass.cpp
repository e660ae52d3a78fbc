/*
 * Turns a list of screen-space quads into one vertex stream and draws it in as few calls as the
 * given order allows. Build must succeed once before Draw, since it makes the program, vertex
 * array and buffer that Draw uses. Draw expands each quad to six vertices, uploads them together,
 * then walks the same list in runs of equal texture and clip.
 */
#include "platform/render/gl/OverlayPass.h"

#include <epoxy/gl.h>

#include <cmath>

#include "platform/render/gl/GpuTextureCache.h"
#include "platform/render/gl/ShaderSources.h"

namespace by::gl {

namespace {

constexpr int kFloatsPerVertex = 2 + 2 + 4;
// Two triangles sharing the diagonal from corner 0 to corner 2. Six vertices a quad is also what
// lets Draw find quad i at vertex i * 6.
constexpr int kCornerOrder[6] = {0, 1, 2, 0, 2, 3};

bool SameBatch(const Quad2D& a, const Quad2D& b) {
    if (a.texture != b.texture || a.clipped != b.clipped) return false;
    // The clip rectangle counts only when both quads are clipped; unclipped ones may hold
    // differing rectangles and still share a call.
    return !a.clipped || a.clip == b.clip;
}

void Scissor(const Quad2D& q) {
    if (!q.clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // For example, a clip from 10.4 to 20.6 gives 10 and 21, a width of 11: pixels 10 to 20, whose
    // centres run from 10.5 to 20.5.
    glEnable(GL_SCISSOR_TEST);
    // The pixels whose centres lie inside, as the rasteriser fills a quad with those edges: a
    // cut at a fractional edge then ends exactly where a picture of the mask's size would,
    // and never lets a row of pixels past it.
    auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    int x0 = first(q.clip.xMin());
    int y0 = first(q.clip.yMin());
    int x1 = first(q.clip.xMax());
    int y1 = first(q.clip.yMax());
    // An inverted or empty clip becomes size 0, which draws nothing. A negative size would be an
    // OpenGL error and leave the previous box in force.
    glScissor(x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0);
}

}  // namespace

bool OverlayPass::Build(bool gles, std::string& error) {
    if (!program_.Build(gles, kOverlayVertex, kOverlayFragment, error)) return false;
    screen_ = program_.Location("uScreen");
    texture_ = program_.Location("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    auto at = [](int floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(kUV);
    glVertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride, at(2));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(4));
    glBindVertexArray(0);
    return true;
}

OverlayPass::~OverlayPass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void OverlayPass::Draw(const std::vector<const Quad2D*>& quads, int width, int height,
                       GpuTextureCache& textures, RenderStats& stats) {
    if (quads.empty() || width <= 0 || height <= 0) return;
    vertices_.clear();
    vertices_.reserve(quads.size() * 6 * kFloatsPerVertex);
    for (const Quad2D* q : quads) {
        for (int corner : kCornerOrder) {
            const Vector2& p = q->corners[corner];
            const Vector2& t = q->uv[corner];
            vertices_.insert(vertices_.end(),
                             {p.x, p.y, t.x, t.y, q->color.r, q->color.g, q->color.b, q->color.a});
        }
    }
    program_.Use();
    glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha takes its own source factor so that an opaque picture stays opaque: a half-transparent
    // quad over alpha 1 gives 0.5 + 1 * 0.5 = 1, where the colour's factor would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, so it is bound again for the
    // upload.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    size_t start = 0;
    while (start < quads.size()) {
        // Only neighbours join a run: merging equal quads across a different one would change
        // which is blended on top.
        size_t end = start + 1;
        while (end < quads.size() && SameBatch(*quads[start], *quads[end])) ++end;
        Scissor(*quads[start]);
        glBindTexture(GL_TEXTURE_2D, textures.Get(quads[start]->texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6),
                     static_cast<GLsizei>((end - start) * 6));
        ++stats.drawCalls;
        stats.triangles += static_cast<long>((end - start) * 2);
        start = end;
    }
    // Scissoring and the depth mask also limit later clears, so neither may stay as the quads left
    // it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace by::gl
