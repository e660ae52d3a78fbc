#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/app/Screen.h"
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

// Frames in a row a canvas has to change before it is drawn afresh unwatched, and for how
// many frames then.
constexpr int kBusyAfter = 3;
constexpr int kUnwatchedFrames = 30;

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

// Where the glyph atlas puts glyphs: kept text quads hold on while this stays the same.
std::tuple<uint64_t, const Texture*, int, int> AtlasPlace() {
    const GlyphAtlas& atlas = GlyphAtlas::Instance();
    return {atlas.generation(), atlas.texture().get(), atlas.width(), atlas.height()};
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

UiSystem::FrameKey UiSystem::KeyNow() const {
    FrameKey k;
    k.screenWidth = Screen::width;
    k.screenHeight = Screen::height;
    const GlyphAtlas& atlas = GlyphAtlas::Instance();
    k.atlasGeneration = atlas.generation();
    k.atlasTexture = atlas.texture().get();
    k.atlasWidth = atlas.width();
    k.atlasHeight = atlas.height();
    k.atlasFull = atlas.full();
    if (events_.focusVisible()) {
        k.focused = events_.currentSelectedGameObject();
        k.focusedId = k.focused ? k.focused->id() : 0;
    }
    return k;
}

void UiSystem::ForgetDrawings() {
    drawings_.clear();
    keyValid_ = false;
}

void UiSystem::LayoutAndDraw() {
    std::vector<Canvas*> roots = UiTraversal::RootCanvases();
    bool all = !keyValid_ || !(KeyNow() == key_) || drawings_.size() != roots.size();
    for (size_t i = 0; !all && i < roots.size(); ++i) all = drawings_[i].canvas != roots[i];
    if (all) {
        drawings_.clear();
        drawings_.resize(roots.size());
        for (size_t i = 0; i < roots.size(); ++i) drawings_[i].canvas = roots[i];
    }

    std::vector<bool> dirty(roots.size(), all);
    std::vector<std::vector<Graphic*>> looks(roots.size());
    // Everything changed, to nothing at all when the last canvas went: the list must follow.
    bool any = all;
    bool anyLooks = false;
    for (size_t i = 0; !all && i < roots.size(); ++i) {
        CanvasDrawing& d = drawings_[i];
        if (d.unwatchedFrames > 0) {
            --d.unwatchedFrames;
            d.unchangedSinceDrawn = false;
            dirty[i] = any = true;
            continue;
        }
        d.watch.StartComparing();
        UiTraversal::Watch(*roots[i], d.watch, true, &looks[i]);
        const bool changed = d.watch.Finish();
        d.unchangedSinceDrawn = !changed && looks[i].empty();
        // Looks changing every frame cost little; only layout counts towards busy.
        d.changedInARow = changed ? d.changedInARow + 1 : 0;
        if (d.changedInARow >= kBusyAfter) {
            d.changedInARow = 0;
            d.unwatchedFrames = kUnwatchedFrames;
        }
        dirty[i] = changed || d.settling || (!looks[i].empty() && !d.hitReady);
        if (dirty[i]) looks[i].clear();
        any = any || dirty[i];
        anyLooks = anyLooks || !looks[i].empty();
    }

    if (anyLooks && !RedrawLooks(roots, looks)) {
        // The kept places could not take the new looks (the glyph atlas moved under kept
        // text): everything is drawn afresh.
        dirty.assign(dirty.size(), true);
        any = true;
    }
    if (any) DrawAfresh(roots, dirty);
    if (any || anyLooks) {
        FillDrawList();
    } else if (Draw2D::Quads().size() != drawnSize_ || Draw2D::Quads().data() != drawnData_) {
        FillDrawList();
    }
    key_ = KeyNow();
    keyValid_ = true;
}

void UiSystem::DrawAfresh(const std::vector<Canvas*>& roots, std::vector<bool>& dirty) {
    std::vector<GraphicEntry> entries;
    std::vector<size_t> firstEntry(roots.size() + 1, 0);
    std::vector<GraphicContext> contexts;
    auto collect = [&] {
        entries.clear();
        for (size_t i = 0; i < roots.size(); ++i) {
            firstEntry[i] = entries.size();
            if (dirty[i]) UiTraversal::Collect(*roots[i], entries, true);
        }
        firstEntry[roots.size()] = entries.size();
        contexts.clear();
        contexts.reserve(entries.size());
        for (const GraphicEntry& e : entries) contexts.push_back(ContextFor(e));
    };
    auto prepare = [&] {
        for (size_t i = 0; i < entries.size(); ++i) entries[i].graphic->Prepare(contexts[i]);
    };

    // Text rasterises first; when the glyph atlas overflowed (sizes pile up after screen
    // changes) it starts over and this frame's text rasterises again. An atlas that grew or
    // started over moved the glyphs of kept text too: then every canvas is drawn afresh.
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    const auto atlasBefore = AtlasPlace();
    bool everything = std::find(dirty.begin(), dirty.end(), false) == dirty.end();
    for (;;) {
        if (atlas.full()) atlas.Reset();
        collect();
        prepare();
        if (atlas.full()) {
            atlas.Reset();
            prepare();
        }
        if (everything || AtlasPlace() == atlasBefore) break;
        dirty.assign(dirty.size(), true);
        everything = true;
    }

    // The focus ring goes over the focused widget's last graphic (its label and icon
    // included), cut by the masks of its own first one.
    GameObject* focused = events_.focusVisible() ? events_.currentSelectedGameObject() : nullptr;
    std::vector<Quad2D> quads;
    for (size_t c = 0; c < roots.size(); ++c) {
        if (!dirty[c]) continue;
        CanvasDrawing& d = drawings_[c];
        d.quads.clear();
        const size_t begin = firstEntry[c], end = firstEntry[c + 1];
        size_t firstOfFocused = end, lastOfFocused = end;
        for (size_t i = begin; focused && i < end; ++i) {
            if (!entries[i].rect->transform().IsChildOf(focused->transform())) continue;
            if (firstOfFocused == end) firstOfFocused = i;
            lastOfFocused = i;
        }
        // Kept for hit tests only where the watch goes on.
        if (d.unwatchedFrames == 0)
            d.entries.assign(entries.begin() + static_cast<std::ptrdiff_t>(begin),
                             entries.begin() + static_cast<std::ptrdiff_t>(end));
        d.quadBegin.clear();
        d.quadEnd.clear();
        for (size_t i = begin; i < end; ++i) {
            quads.clear();
            entries[i].graphic->Populate(contexts[i], quads);
            d.quadBegin.push_back(static_cast<uint32_t>(d.quads.size()));
            for (Quad2D& q : quads)
                if (ClipQuad(q, entries[i].clip)) d.quads.push_back(std::move(q));
            d.quadEnd.push_back(static_cast<uint32_t>(d.quads.size()));
            if (i != lastOfFocused) continue;
            const GraphicEntry& own = entries[firstOfFocused];
            quads.clear();
            FocusHighlight::Append(*focused->GetComponent<RectTransform>(), own.alpha, quads);
            for (Quad2D& q : quads)
                if (ClipQuad(q, own.clip)) d.quads.push_back(std::move(q));
        }
        ++canvasesDrawn_;
    }

    // What the drawing was made from, as the layout left it. Drawn afresh after a change, a
    // canvas is kept only once a second draw found what the first one left and changed none
    // of it.
    for (size_t c = 0; c < roots.size(); ++c) {
        if (!dirty[c]) continue;
        CanvasDrawing& d = drawings_[c];
        // Unwatched: recorded on the last unwatched frame, for the next frame to compare.
        d.settling = true;
        d.hitReady = false;
        if (d.unwatchedFrames > 0) {
            d.entries.clear();
            d.quadBegin.clear();
            d.quadEnd.clear();
            continue;
        }
        d.previous.swap(d.watch);
        d.watch.StartRecording();
        UiTraversal::Watch(*roots[c], d.watch, false);
        d.settling = !(d.unchangedSinceDrawn && d.watch == d.previous);
        d.hitReady = !d.settling;
        d.unchangedSinceDrawn = false;
    }
}

bool UiSystem::RedrawLooks(const std::vector<Canvas*>& roots,
                           const std::vector<std::vector<Graphic*>>& looks) {
    // Each changed graphic by its kept entry, prepared before any is drawn (as text must be).
    std::vector<std::vector<int>> jobOf(roots.size());
    std::vector<GraphicContext> contexts;
    std::vector<const GraphicEntry*> jobs;
    for (size_t c = 0; c < roots.size(); ++c) {
        if (looks[c].empty()) continue;
        const CanvasDrawing& d = drawings_[c];
        jobOf[c].assign(d.entries.size(), -1);
        size_t found = 0;
        for (size_t i = 0; i < d.entries.size(); ++i) {
            if (std::find(looks[c].begin(), looks[c].end(), d.entries[i].graphic) == looks[c].end())
                continue;
            jobOf[c][i] = static_cast<int>(jobs.size());
            jobs.push_back(&d.entries[i]);
            contexts.push_back(ContextFor(d.entries[i]));
            ++found;
        }
        if (found != looks[c].size() || d.quadBegin.size() != d.entries.size()) return false;
    }
    const auto atlasBefore = AtlasPlace();
    for (size_t j = 0; j < jobs.size(); ++j) jobs[j]->graphic->Prepare(contexts[j]);
    if (GlyphAtlas::Instance().full() || AtlasPlace() != atlasBefore) return false;

    // The canvas's quads again: kept ones moved over, the changed graphics' made anew.
    std::vector<Quad2D> made;
    for (size_t c = 0; c < roots.size(); ++c) {
        if (looks[c].empty()) continue;
        CanvasDrawing& d = drawings_[c];
        std::vector<Quad2D> out;
        out.reserve(d.quads.size() + 16);
        std::vector<uint32_t> begins, ends;
        auto keep = [&](size_t from, size_t to) {
            for (size_t q = from; q < to; ++q) out.push_back(std::move(d.quads[q]));
        };
        const size_t n = d.entries.size();
        for (size_t i = 0; i < n; ++i) {
            begins.push_back(static_cast<uint32_t>(out.size()));
            if (int j = jobOf[c][i]; j >= 0) {
                made.clear();
                jobs[static_cast<size_t>(j)]->graphic->Populate(contexts[static_cast<size_t>(j)],
                                                                made);
                for (Quad2D& q : made)
                    if (ClipQuad(q, d.entries[i].clip)) out.push_back(std::move(q));
            } else {
                keep(d.quadBegin[i], d.quadEnd[i]);
            }
            ends.push_back(static_cast<uint32_t>(out.size()));
            // A focus ring after the entry's own quads stays.
            keep(d.quadEnd[i], i + 1 < n ? d.quadBegin[i + 1] : d.quads.size());
        }
        d.quads.swap(out);
        d.quadBegin.swap(begins);
        d.quadEnd.swap(ends);
        // Nothing but these looks differed: the watch takes them in place of the old ones.
        if (d.watch.differingLooks() == looks[c].size()) {
            ChangeWatch look;
            for (size_t k = looks[c].size(); k-- > 0;) {
                look.StartRecording();
                looks[c][k]->WatchLook(look);
                d.watch.ReplaceLook(k, look);
            }
        } else {
            d.watch.StartRecording();
            UiTraversal::Watch(*roots[c], d.watch, false);
        }
    }
    looksRedrawn_ += jobs.size();
    return AtlasPlace() == atlasBefore;
}

bool UiSystem::KeptDrawingHolds(const std::vector<Canvas*>& roots) {
    if (!keyValid_ || !(KeyNow() == key_) || roots.size() != drawings_.size()) return false;
    for (size_t i = 0; i < roots.size(); ++i)
        if (drawings_[i].canvas != roots[i] || !drawings_[i].hitReady) return false;
    // Looks are the drawing's business: the pointer needs the places and who catches it.
    for (size_t i = 0; i < roots.size(); ++i) {
        ChangeWatch& w = drawings_[i].watch;
        std::vector<Graphic*> looks;
        w.StartComparing();
        UiTraversal::Watch(*roots[i], w, false, &looks);
        if (w.Finish()) return false;
    }
    return true;
}

std::vector<GameObject*> UiSystem::RaycastAll(Vector2 p, bool firstOnly) {
    std::vector<Canvas*> roots = UiTraversal::RootCanvases();
    if (!KeptDrawingHolds(roots)) return UiTraversal::RaycastAll(p, firstOnly);
    std::vector<GameObject*> hits;
    for (auto d = drawings_.rbegin(); d != drawings_.rend(); ++d) {
        for (auto e = d->entries.rbegin(); e != d->entries.rend(); ++e) {
            if (!e->graphic->raycastTarget || !e->blocksRaycasts) continue;
            if (!e->clip.Contains(p)) continue;
            if (!e->graphic->RaycastPlaced(p, e->toScreen, e->localRect)) continue;
            hits.push_back(&e->graphic->gameObject());
            if (firstOnly) return hits;
        }
    }
    return hits;
}

void UiSystem::FillDrawList() {
    Draw2D::Clear();
    for (CanvasDrawing& d : drawings_) {
        // An unwatched canvas is drawn afresh next frame anyway: its quads move over instead
        // of being kept.
        if (d.unwatchedFrames > 0) {
            for (Quad2D& q : d.quads) Draw2D::Add(std::move(q));
            d.quads.clear();
            continue;
        }
        for (const Quad2D& q : d.quads) Draw2D::Add(q);
    }
    drawnData_ = Draw2D::Quads().data();
    drawnSize_ = Draw2D::Quads().size();
}

}  // namespace by
