/*
 * Owns an off-screen frame buffer with a colour and a depth renderbuffer. Bind creates or resizes
 * it and directs drawing there; afterwards Read copies the colour to a Texture and Present copies
 * it to the window's buffer. Both do without OpenGL work until the first Bind has made the
 * buffers.
 */
#include "platform/render/gl/RenderTarget.h"

#include <epoxy/gl.h>

namespace by::gl {

RenderTarget::~RenderTarget() {
    Free();
}

void RenderTarget::Free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zero names mark the target as not made, which is what Bind, Read and Present test.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void RenderTarget::Bind(int width, int height) {
    // Storage is remade only on a size change, and the old picture is lost with it.
    if (framebuffer_ && (width != width_ || height != height_)) Free();
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = width;
        height_ = height;
    }
    // Needed even when nothing was made, since Read and Present leave other frame buffers bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

Texture RenderTarget::Read() const {
    Texture out(width_, height_, "frame");
    if (!framebuffer_) return out;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Frame buffers, like textures, keep their bottom row first.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.MutablePixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return out;
}

void RenderTarget::Present(int width, int height) const {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // At equal size each pixel maps to exactly one, so nearest copies it unchanged; linear smooths
    // a scaled copy.
    GLenum filter = (width == width_ && height == height_) ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace by::gl
