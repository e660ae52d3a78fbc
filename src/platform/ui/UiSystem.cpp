#include "platform/ui/UiSystem.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTraversal.h"

namespace by {

namespace {
UiSystem* g_current = nullptr;

GraphicContext ContextFor(const GraphicEntry& e) {
    GraphicContext ctx;
    ctx.toScreen = e.rect->transform().localToWorldMatrix();
    ctx.rect = e.rect->rect();
    ctx.alpha = e.alpha;
    // Screen pixels per local unit, measured up the element's y axis (text height).
    ctx.pixelsPerUnit = std::sqrt(ctx.toScreen.at(0, 1) * ctx.toScreen.at(0, 1) +
                                  ctx.toScreen.at(1, 1) * ctx.toScreen.at(1, 1));
    return ctx;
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

    Draw2D::Clear();
    std::vector<Quad2D> quads;
    for (size_t i = 0; i < entries.size(); ++i) {
        quads.clear();
        entries[i].graphic->Populate(contexts[i], quads);
        for (const Quad2D& q : quads) Draw2D::Add(q);
    }
}

}  // namespace by
