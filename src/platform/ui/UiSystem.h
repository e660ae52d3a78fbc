#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/ChangeWatch.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTraversal.h"

namespace by {

class Canvas;
class GameObject;
class Graphic;
class Texture;

// The interface's place in the frame: pointer events before Update (BeforeUpdate), then after
// LateUpdate the layout of every canvas and the interface's draw list (Draw2D), canvases by
// sorting order and elements in hierarchy order. One exists per engine.
//
// Most frames change nothing on the interface, so each canvas keeps its quads and a watch of
// everything they were made from. A frame compares the watches (widgets refresh their looks
// on the way) and lays out and draws afresh only the canvases where something differs; when
// none does, the draw list stays as it is. Where only graphics' looks differ (a label's text,
// a colour, a fill) those graphics alone are drawn again in their kept places. A canvas drawn
// afresh is drawn once more on the next frame, and kept only once that draw read what the one
// before left: layout that needs a second pass to settle settles as it did when everything was
// drawn every frame. A canvas that changed several frames in a row is drawn afresh without watching
// for a number of frames, then watched again.
class UiSystem : public Subsystem {
  public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* current();

    int priority() const override { return 50; }
    void BeforeUpdate() override;
    void AfterLateUpdate() override;

    EventSystem& events() { return events_; }
    // Lays out the canvases that changed and fills Draw2D now.
    void LayoutAndDraw();
    // Drops every kept drawing: the next LayoutAndDraw lays out and draws everything.
    void ForgetDrawings();
    // Every element catching rays at a screen point, topmost first. While nothing changed
    // since the last drawing, the places it kept answer; otherwise the canvases are walked.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint, bool firstOnly);
    // Canvases laid out and drawn afresh so far, for tests that a quiet frame does no work.
    uint64_t canvasesDrawn() const { return canvasesDrawn_; }
    // Graphics drawn again alone because only their look changed.
    uint64_t looksRedrawn() const { return looksRedrawn_; }

  private:
    // What every canvas's drawing depends on beyond its own elements.
    struct FrameKey {
        int screenWidth = 0, screenHeight = 0;
        uint64_t atlasGeneration = 0;
        const Texture* atlasTexture = nullptr;
        int atlasWidth = 0, atlasHeight = 0;
        bool atlasFull = false;
        const GameObject* focused = nullptr;
        unsigned long focusedId = 0;
        bool operator==(const FrameKey&) const = default;
    };
    struct CanvasDrawing {
        Canvas* canvas = nullptr;
        ChangeWatch watch;
        ChangeWatch previous;
        std::vector<Quad2D> quads;
        // The graphics with their places as the last drawing found them, for hit tests and
        // for drawing a look again alone while the watch still holds: hitReady on a canvas
        // settled and watched only.
        std::vector<GraphicEntry> entries;
        // Each entry's own quads in quads (a focus ring may follow them).
        std::vector<uint32_t> quadBegin, quadEnd;
        bool hitReady = false;
        bool settling = true;
        bool unchangedSinceDrawn = false;
        // A canvas that changes frame after frame (a slider dragged, a timer) is drawn
        // afresh without watching for a while: comparing and recording would only add to it.
        int changedInARow = 0;
        int unwatchedFrames = 0;
    };
    FrameKey KeyNow() const;
    bool KeptDrawingHolds(const std::vector<Canvas*>& roots);
    bool RedrawLooks(const std::vector<Canvas*>& roots,
                     const std::vector<std::vector<Graphic*>>& looks);
    void DrawAfresh(const std::vector<Canvas*>& roots, std::vector<bool>& dirty);
    void FillDrawList();

    EventSystem events_;
    std::vector<CanvasDrawing> drawings_;
    FrameKey key_;
    bool keyValid_ = false;
    // Where the draw list was left, to tell when something else emptied it.
    const Quad2D* drawnData_ = nullptr;
    size_t drawnSize_ = 0;
    uint64_t canvasesDrawn_ = 0;
    uint64_t looksRedrawn_ = 0;
};

}  // namespace by
