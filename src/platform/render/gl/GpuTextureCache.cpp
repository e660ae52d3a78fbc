/*
 * Keeps one OpenGL texture per live Texture, keyed by its address. Get uploads on first use and
 * again when the version or a sampling setting differs from what the entry recorded, then returns
 * the name to bind. Sweep frees entries whose source has died. Construction, destruction and these
 * calls make OpenGL calls, so they need a current context.
 */
#include "platform/render/gl/GpuTextureCache.h"

#include <epoxy/gl.h>

namespace by::gl {

GpuTextureCache::GpuTextureCache() {
    Texture white(1, 1);
    white.SetPixel(0, 0, Color::white());
    glGenTextures(1, &white_);
    Upload(white_, white);
}

GpuTextureCache::~GpuTextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

unsigned GpuTextureCache::Get(const TexturePtr& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
    Entry& e = entries_[texture.get()];
    // A new texture can be allocated at a dead one's address and so find its old entry. The weak
    // pointer tells them apart, and the newcomer is uploaded into the same name even if version
    // and settings match.
    bool same = !e.source.expired() && e.source.lock() == texture;
    if (!e.id) glGenTextures(1, &e.id);
    if (!same || e.version != texture->version() || e.filter != texture->filter ||
        e.wrap != texture->wrap || e.mipmaps != texture->mipmaps) {
        e.source = texture;
        e.version = texture->version();
        e.filter = texture->filter;
        e.wrap = texture->wrap;
        e.mipmaps = texture->mipmaps;
        Upload(e.id, *texture);
    }
    return e.id;
}

void GpuTextureCache::Upload(unsigned id, const Texture& t) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of a texture is its bottom row, which is where OpenGL puts t = 0 too.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    bool linear = t.filter == FilterMode::Linear;
    GLint mag = linear ? GL_LINEAR : GL_NEAREST;
    GLint min = mag;
    if (t.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Only the minifying filter may name mipmap levels. Without mipmaps it must stay plain, or
        // the single-level texture would be incomplete.
        min = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    GLint wrap = t.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GpuTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            // erase returns the next entry, so the loop steps forward only when nothing was
            // removed.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace by::gl
