/*
 * Turns the scene's mesh renderers into lists to draw. CollectRenderables gathers the items once,
 * then Build and ShadowCasters each cull them against their own volume, so an object outside the
 * camera's view can still throw a shadow into it. Items share ownership of mesh and material but
 * only point at their renderer, so they must not outlive it.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace by {

bool IsBlended(const Material& m) {
    // An unlit material blends as soon as its alpha drops below 1, at 0.99 for instance; for the
    // other kinds alpha plays no part here.
    return m.kind == MaterialKind::Transparent ||
           (m.kind == MaterialKind::Unlit && m.color.a < 1.0f);
}

namespace {

bool Visible(const RenderItem& item, const Frustum& f) {
    return !item.boundsKnown || f.Intersects(item.worldBounds);
}

}  // namespace

std::vector<RenderItem> CollectRenderables() {
    std::vector<RenderItem> out;
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled() || !r->material) continue;
        auto* filter = r->gameObject().GetComponent<MeshFilter>();
        // empty() goes by the kept count once a mesh has released its lists, so such a mesh is
        // still collected.
        if (!filter || !filter->mesh || filter->mesh->empty()) continue;
        RenderItem item;
        item.renderer = r;
        item.mesh = filter->mesh;
        item.material = r->material;
        item.localToWorld = r->transform().localToWorldMatrix();
        const Bounds& local = filter->mesh->bounds();
        // A mesh whose bounds were never computed has a zero box at the origin; drawing it
        // always is better than culling it by a wrong box.
        item.boundsKnown = !(local.extents == Vector3::zero() && local.center == Vector3::zero() &&
                             filter->mesh->vertexCount() > 1);
        item.worldBounds = TransformBounds(local, item.localToWorld);
        out.push_back(std::move(item));
    }
    return out;
}

RenderQueue RenderQueue::Build(const std::vector<RenderItem>& items, const Frustum& view,
                               Vector3 cameraPosition) {
    RenderQueue q;
    for (const RenderItem& item : items) {
        if (!Visible(item, view)) {
            ++q.culled;
            continue;
        }
        RenderItem copy = item;
        // Measured to the centre of the box, so a large object is sorted by its middle and not by
        // its nearest face.
        copy.distance = Vector3::Distance(cameraPosition, item.worldBounds.center);
        (IsBlended(*item.material) ? q.transparent : q.opaque).push_back(std::move(copy));
    }
    // Blending needs what lies behind to be drawn already: distances 3, 9, 5 become 9, 5, 3. The
    // stable sort keeps equal distances in collected order from frame to frame.
    std::stable_sort(
        q.transparent.begin(), q.transparent.end(),
        [](const RenderItem& a, const RenderItem& b) { return a.distance > b.distance; });
    return q;
}

std::vector<RenderItem> ShadowCasters(const std::vector<RenderItem>& items,
                                      const Frustum& lightVolume) {
    std::vector<RenderItem> out;
    for (const RenderItem& item : items) {
        if (!item.renderer->castShadows || !item.material->castShadows) continue;
        // Opaque unlit materials pass the blend test, so they are ruled out by kind.
        if (IsBlended(*item.material) || item.material->kind == MaterialKind::Unlit) continue;
        if (Visible(item, lightVolume)) out.push_back(item);
    }
    return out;
}

}  // namespace by
