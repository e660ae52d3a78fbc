/*
 * Decides whether a kept shadow map still matches the light's matrix and the list of casters.
 * NeedsRedraw compares both with the snapshot of the last redraw; at the first difference it
 * replaces the whole snapshot through Describe and answers true. The caller must then really draw
 * the map, because the next call takes the snapshot as drawn, or call Forget.
 */
#include "platform/render/ShadowCache.h"

#include <algorithm>
#include <iterator>

#include "platform/render/Texture.h"

namespace by {

namespace {

// The comparison is exact, element by element: the smallest change in a placement counts as a
// change.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::equal(std::begin(a.m), std::end(a.m), std::begin(b.m));
}

// Only cut-out casters read their texture into the map; the rest draw solid.
const TexturePtr* CutoutTexture(const Material& m) {
    // The pointer leads into the material itself, so it is good only while that material keeps its
    // texture.
    return m.kind == MaterialKind::Cutout && m.mainTexture ? &m.mainTexture : nullptr;
}

}  // namespace

ShadowCache::Caster ShadowCache::Describe(const RenderItem& item) {
    Caster c;
    c.mesh = item.mesh;
    // The raw address is kept beside the weak reference so that Same can compare it without
    // locking; it is never dereferenced.
    c.meshAddress = item.mesh.get();
    c.meshVersion = item.mesh->version();
    c.localToWorld = item.localToWorld;
    const Material& m = *item.material;
    c.cutout = m.kind == MaterialKind::Cutout;
    c.cutoff = m.alphaCutoff;
    c.alpha = m.color.a;
    if (const TexturePtr* t = CutoutTexture(m)) {
        c.texture = *t;
        c.textureAddress = t->get();
        c.textureVersion = (*t)->version();
    }
    return c;
}

bool ShadowCache::Same(const Caster& kept, const RenderItem& item) {
    // The item holds a live mesh, so an equal address with an expired reference means the
    // remembered mesh died and another took its place.
    if (kept.meshAddress != item.mesh.get() || kept.mesh.expired()) return false;
    if (kept.meshVersion != item.mesh->version()) return false;
    if (!SameMatrix(kept.localToWorld, item.localToWorld)) return false;
    const Material& m = *item.material;
    if (kept.cutout != (m.kind == MaterialKind::Cutout)) return false;
    if (kept.cutoff != m.alphaCutoff || kept.alpha != m.color.a) return false;
    const TexturePtr* t = CutoutTexture(m);
    const Texture* address = t ? t->get() : nullptr;
    // Both addresses are null for solid casters, so a texture change on those does not cause a
    // redraw.
    if (kept.textureAddress != address) return false;
    if (t && (kept.texture.expired() || kept.textureVersion != (*t)->version())) return false;
    return true;
}

bool ShadowCache::NeedsRedraw(const Matrix4x4& lightWorldToClip,
                              const std::vector<RenderItem>& casters) {
    // The sizes are compared first, which keeps casters_[i] in range below. Casters are matched by
    // position, so the same objects in another order count as a change.
    bool same = valid_ && SameMatrix(frame_, lightWorldToClip) && casters.size() == casters_.size();
    for (size_t i = 0; same && i < casters.size(); ++i) same = Same(casters_[i], casters[i]);
    if (same) return false;
    valid_ = true;
    frame_ = lightWorldToClip;
    casters_.clear();
    casters_.reserve(casters.size());
    for (const RenderItem& item : casters) casters_.push_back(Describe(item));
    return true;
}

void ShadowCache::Forget() {
    // valid_ alone forces the next redraw; frame_ may keep its old value because it is not looked
    // at until then.
    valid_ = false;
    casters_.clear();
}

}  // namespace by
