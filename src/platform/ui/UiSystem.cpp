#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusHighlight.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTraversal.h"

namespace by {

namespace {
UiSystem* g_current = nullptr;

GraphicContext ContextFor(const GraphicEntry& e) {
    GraphicContext ctx;
    ctx.toScreen = e.toScreen;
    ctx.rect = e.localRect;
    ctx.alpha = e.alpha;
    // Screen pixels per local unit, measured up the element's y axis (text height).
    ctx.pixelsPerUnit = std::sqrt(ctx.toScreen.at(0, 1) * ctx.toScreen.at(0, 1) +
                                  ctx.toScreen.at(1, 1) * ctx.toScreen.at(1, 1));
    return ctx;
}

// Gives a quad its mask's cut. False when nothing of it is left: it is not drawn at all. A
// quad wholly inside needs no cut, so it can share a draw call with uncut ones.
bool ClipQuad(Quad2D& q, const ClipRect& clip) {
    if (!clip.active) return true;
    float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
    for (const Vector2& c : q.corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    const Rect& r = clip.rect;
    if (r.width <= 0 || r.height <= 0) return false;
    if (x1 <= r.xMin() || x0 >= r.xMax() || y1 <= r.yMin() || y0 >= r.yMax()) return false;
    bool inside = x0 >= r.xMin() && x1 <= r.xMax() && y0 >= r.yMin() && y1 <= r.yMax();
    if (!inside) {
        q.clipped = true;
        q.clip = r;
    }
    return true;
}
}  // namespace

UiSystem::UiSystem() {
    g_current = this;
}

UiSystem::~UiSystem() {
    if (g_current == this) g_current = nullptr;
}

UiSystem* UiSystem::current() {
    return g_current;
}

void UiSystem::BeforeUpdate() {
    events_.Process();
}

void UiSystem::AfterLateUpdate() {
    LayoutAndDraw();
}

void UiSystem::LayoutAndDraw() {
    std::vector<GraphicEntry> entries;
    for (Canvas* c : UiTraversal::RootCanvases()) UiTraversal::Collect(*c, entries, true);
    std::vector<GraphicContext> contexts;
    contexts.reserve(entries.size());
    for (const GraphicEntry& e : entries) contexts.push_back(ContextFor(e));

    // Text rasterises first; when the glyph atlas overflowed (sizes pile up after screen
    // changes) it starts over and this frame's text rasterises again.
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    if (atlas.full()) atlas.Reset();
    for (size_t i = 0; i < entries.size(); ++i) entries[i].graphic->Prepare(contexts[i]);
    if (atlas.full()) {
        atlas.Reset();
        for (size_t i = 0; i < entries.size(); ++i) entries[i].graphic->Prepare(contexts[i]);
    }

    // The focus ring goes over the focused widget's last graphic (its label and icon
    // included), cut by the masks of its own first one.
    GameObject* focused = events_.focusVisible() ? events_.currentSelectedGameObject() : nullptr;
    size_t firstOfFocused = entries.size(), lastOfFocused = entries.size();
    for (size_t i = 0; focused && i < entries.size(); ++i) {
        if (!entries[i].rect->transform().IsChildOf(focused->transform())) continue;
        if (firstOfFocused == entries.size()) firstOfFocused = i;
        lastOfFocused = i;
    }

    Draw2D::Clear();
    std::vector<Quad2D> quads;
    for (size_t i = 0; i < entries.size(); ++i) {
        quads.clear();
        entries[i].graphic->Populate(contexts[i], quads);
        for (Quad2D& q : quads)
            if (ClipQuad(q, entries[i].clip)) Draw2D::Add(std::move(q));
        if (i != lastOfFocused) continue;
        const GraphicEntry& own = entries[firstOfFocused];
        quads.clear();
        FocusHighlight::Append(*focused->GetComponent<RectTransform>(), own.alpha, quads);
        for (Quad2D& q : quads)
            if (ClipQuad(q, own.clip)) Draw2D::Add(std::move(q));
    }
}

}  // namespace by
