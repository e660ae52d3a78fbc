#include "platform/ui/UiTraversal.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "platform/core/ComponentCast.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ChangeWatch.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace by {

namespace {

struct WalkState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    ClipRect clip;
};

// Where the walk found an element: its local units to screen pixels and its rectangle. The
// walk goes top-down and hands these down, so no element asks its ancestors again.
struct Placement {
    Matrix4x4 toScreen;
    Rect rect;
};

// The element's upright screen bounds.
Rect ScreenBounds(const Placement& p) {
    const Matrix4x4& m = p.toScreen;
    const Rect& r = p.rect;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0},
                                {r.xMin(), r.yMax(), 0},
                                {r.xMax(), r.yMax(), 0},
                                {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) {
        Vector3 w = m.MultiplyPoint3x4(corners[i]);
        x0 = i == 0 ? w.x : std::min(x0, w.x);
        y0 = i == 0 ? w.y : std::min(y0, w.y);
        x1 = i == 0 ? w.x : std::max(x1, w.x);
        y1 = i == 0 ? w.y : std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The same products Transform::localToWorldMatrix forms, one level at a time.
Placement Place(const RectTransform& rt, const Placement* parent) {
    const Transform& t = rt.transform();
    if (!parent) {
        rt.SyncWithParent();
        return {t.localToWorldMatrix(), rt.rect()};
    }
    rt.SyncUnder(parent->rect);
    Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return {parent->toScreen * local, rt.RectUnder(parent->rect)};
}

void Walk(GameObject& go, WalkState state, const Placement* parent, std::vector<GraphicEntry>& out,
          bool refreshLooks) {
    if (go.destroyed() || !go.activeSelf()) return;
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) return;
    const Placement here = Place(*rt, parent);
    std::vector<Graphic*> graphics;
    bool masked = false;
    for (const auto& c : go.components()) {
        Component* comp = c.get();
        if (comp->destroyed()) continue;
        if (auto* g = ComponentCast<CanvasGroup>(comp); g && g->enabled()) {
            if (g->ignoreParentGroups) state = {};
            state.alpha *= g->alpha;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        } else if (auto* gr = ComponentCast<Graphic>(comp); gr && gr->enabled()) {
            graphics.push_back(gr);
        } else if (auto* m = ComponentCast<RectMask2D>(comp); m && m->enabled()) {
            masked = true;
        } else if (auto* lg = ComponentCast<LayoutGroup>(comp); lg && lg->enabled()) {
            lg->Arrange();
        } else if (auto* s = ComponentCast<Selectable>(comp); s && refreshLooks && s->enabled()) {
            s->RefreshLook();
        }
    }
    if (masked) state.clip = state.clip.Intersect(ScreenBounds(here));
    for (Graphic* g : graphics)
        out.push_back(
            {g, rt, state.alpha, state.blocksRaycasts, state.clip, here.toScreen, here.rect});
    // A copy: widgets refreshing their looks may not, but could, change the hierarchy.
    std::vector<Transform*> kids = go.transform().children();
    for (Transform* k : kids) Walk(k->gameObject(), state, &here, out, refreshLooks);
}

// What a component is to the walks. Asked once per kind of component while recording; while
// comparing, the recorded answer comes back with the recorded type.
enum class Kind : uint8_t { Other, Rect, Group, Graphic, Mask, Layout, Widget };

Kind KindOf(Component* c) {
    if (ComponentCast<RectTransform>(c)) return Kind::Rect;
    if (ComponentCast<CanvasGroup>(c)) return Kind::Group;
    if (ComponentCast<Graphic>(c)) return Kind::Graphic;
    if (ComponentCast<RectMask2D>(c)) return Kind::Mask;
    if (ComponentCast<LayoutGroup>(c)) return Kind::Layout;
    if (ComponentCast<Selectable>(c)) return Kind::Widget;
    return Kind::Other;
}

// A component as the watch keeps it: its type, whether it is going, and (not compared, as it
// follows from the type) its kind.
struct ComponentRecord {
    const std::type_info* type;
    uint32_t destroyed;
    Kind kind;
    uint8_t unused[3];
};

void WatchElement(GameObject& go, ChangeWatch& w, bool refreshLooks,
                  std::vector<Graphic*>* changedLooks) {
    const auto& comps = go.components();
    bool here = !go.destroyed() && go.activeSelf();
    w.Add(static_cast<uint32_t>(here ? 1 + (comps.size() << 1) : 0));
    if (!here || w.changed()) return;
    // The components in order with what they are; widgets refresh their looks before any
    // value of this element (or below it, where their looks go) is compared.
    constexpr size_t kKept = 16;
    Kind kept[kKept];
    std::vector<Kind> more;
    if (comps.size() > kKept) more.resize(comps.size());
    Kind* kinds = comps.size() > kKept ? more.data() : kept;
    RectTransform* rt = nullptr;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        ComponentRecord seen{&typeid(*c), c->destroyed() ? 1u : 0u, Kind::Other, {}};
        if (w.recording()) {
            seen.kind = KindOf(c);
            w.Add(seen);
        } else {
            ComponentRecord recorded;
            if (!w.Next(recorded)) return;
            if (recorded.type != seen.type || recorded.destroyed != seen.destroyed) {
                w.MarkChanged();
                return;
            }
            seen.kind = recorded.kind;
        }
        Kind k = kinds[i] = seen.kind;
        if (c->destroyed()) continue;
        if (k == Kind::Rect && !rt) rt = static_cast<RectTransform*>(c);
        if (k == Kind::Widget && refreshLooks && c->enabled())
            static_cast<Selectable*>(c)->RefreshLook();
    }
    // A widget that added or removed a component changed this element.
    w.Add(static_cast<uint32_t>(comps.size()));
    if (!rt || w.changed()) return;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->destroyed()) continue;
        switch (kinds[i]) {
            case Kind::Group: {
                auto* g = static_cast<CanvasGroup*>(c);
                w.Add(g->enabled());
                w.Add(g->alpha);
                w.Add(g->ignoreParentGroups);
                w.Add(g->blocksRaycasts);
                break;
            }
            case Kind::Graphic: {
                // Which graphic and whether it is drawn decide what is drawn; its look only
                // how.
                auto* g = static_cast<Graphic*>(c);
                w.Add(g);
                w.Add(g->enabled());
                w.BeginLook();
                g->WatchLook(w);
                if (w.EndLook()) {
                    if (changedLooks)
                        changedLooks->push_back(g);
                    else
                        w.MarkChanged();
                }
                break;
            }
            case Kind::Mask:
                w.Add(c->enabled());
                break;
            case Kind::Layout:
                w.Add(c->enabled());
                static_cast<LayoutGroup*>(c)->WatchSettings(w);
                break;
            case Kind::Rect:
            case Kind::Widget:
            case Kind::Other:
                break;
        }
    }
    rt->WatchPlacement(w);
    // By index: a widget refreshing its look below could, if it wanted, change this list.
    const std::vector<Transform*>& kids = go.transform().children();
    w.Add(static_cast<uint32_t>(kids.size()));
    for (size_t i = 0; i < kids.size() && !w.changed(); ++i)
        WatchElement(kids[i]->gameObject(), w, refreshLooks, changedLooks);
}

}  // namespace

std::vector<Canvas*> UiTraversal::RootCanvases() {
    Engine& engine = Engine::Instance();
    const Scene* active = &engine.activeScene();
    const Scene* persistent = &engine.persistentScene();
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::Live()) {
        if (c->destroyed() || !c->enabled()) continue;
        const GameObject& go = c->gameObject();
        // Canvases of templates belong to no loaded scene and are not drawn.
        if (go.scene() != active && go.scene() != persistent) continue;
        if (go.destroyed() || !go.activeInHierarchy() || !c->isRootCanvas()) continue;
        roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UiTraversal::Collect(Canvas& canvas, std::vector<GraphicEntry>& out, bool refreshLooks) {
    Walk(canvas.gameObject(), {}, nullptr, out, refreshLooks);
}

void UiTraversal::Watch(Canvas& canvas, ChangeWatch& w, bool refreshLooks,
                        std::vector<Graphic*>* changedLooks) {
    // The screen's size is the frame's business; how it scales the canvas is the canvas's.
    w.Add(canvas.scaleFactor());
    WatchElement(canvas.gameObject(), w, refreshLooks, changedLooks);
}

std::vector<GameObject*> UiTraversal::RaycastAll(Vector2 p, bool firstOnly) {
    std::vector<GameObject*> hits;
    std::vector<Canvas*> canvases = RootCanvases();
    std::vector<GraphicEntry> entries;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        entries.clear();
        Collect(**it, entries, false);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            if (!e->graphic->raycastTarget || !e->blocksRaycasts) continue;
            if (!e->clip.Contains(p)) continue;
            if (!e->graphic->Raycast(p)) continue;
            hits.push_back(&e->graphic->gameObject());
            if (firstOnly) return hits;
        }
    }
    return hits;
}

}  // namespace by
