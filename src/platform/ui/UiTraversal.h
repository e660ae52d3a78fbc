#pragma once
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/ClipRect.h"

namespace by {

class Canvas;
class ChangeWatch;
class Graphic;
class GameObject;
class RectTransform;

// A graphic met on the walk through a canvas, with what the canvas groups above it say.
struct GraphicEntry {
    Graphic* graphic = nullptr;
    RectTransform* rect = nullptr;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    // What the masks above (and on) its element leave of it.
    ClipRect clip;
    // The element's local units to screen pixels and its rectangle, as the walk found them.
    Matrix4x4 toScreen;
    Rect localRect;
};

// Walks of the interface: root canvases in drawing order and their elements in hierarchy
// order (parents before children, siblings in order), laying elements out on the way.
class UiTraversal {
  public:
    // Active root canvases, lower sorting order first; equal orders in the order made.
    static std::vector<Canvas*> RootCanvases();
    // Brings every active element of the canvas in line (layout groups arrange their
    // children before the children are placed) and lists its graphics in drawing order.
    // With refreshLooks, widgets update their state colours on the way.
    static void Collect(Canvas& canvas, std::vector<GraphicEntry>& out, bool refreshLooks);
    // Adds everything Collect and the drawing of the canvas read to a watch, walking the same
    // elements without laying anything out. With refreshLooks (comparing a frame with the last
    // drawn one), widgets update their state looks first, as Collect does, so that a look
    // changed by the pointer or the widget's value shows as a change.
    // With changedLooks, a graphic whose look alone differs is listed there instead of
    // counting as a change.
    static void Watch(Canvas& canvas, ChangeWatch& watch, bool refreshLooks,
                      std::vector<Graphic*>* changedLooks = nullptr);
    // Every element catching rays at a screen point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPoint, bool firstOnly);
};

}  // namespace by
