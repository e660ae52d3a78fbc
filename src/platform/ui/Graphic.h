#pragma once
#include <vector>

#include "platform/anim/ColorTarget.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/Draw2D.h"

namespace by {

class ChangeWatch;
class RectTransform;

// What the interface's layout pass knows when a graphic adds its quads.
struct GraphicContext {
    Matrix4x4 toScreen;          // the element's local units (pivot at origin) to screen pixels
    Rect rect;                   // the element's rectangle in local units
    float alpha = 1.0f;          // product of the canvas groups above
    float pixelsPerUnit = 1.0f;  // screen pixels per local unit (for text sharpness)
};

// Something drawn on an interface element: a picture (Image) or a label (Text). Its colour
// tints it, alpha included; raycastTarget decides whether it catches the pointer (an invisible
// graphic with alpha 0 still does, which makes touch areas). Animation colour and opacity
// tracks drive color through ColorTarget.
class Graphic : public Component, public ColorTarget {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    RectTransform* rectTransform() const;

    // Multiplier set by a widget's transition (pressed, disabled looks), apart from color so
    // that game code and widgets do not overwrite each other.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }

    // Gets ready to draw (text lays out and rasterises its glyphs here): the layout pass
    // prepares every graphic before any adds quads, so that a growing glyph atlas never
    // leaves quads of the same frame pointing at old places.
    virtual void Prepare(const GraphicContext& /*ctx*/) {}
    // Appends this graphic's quads in screen pixels, in drawing order.
    virtual void Populate(const GraphicContext& ctx, std::vector<Quad2D>& out) = 0;
    // Whether a pointer at this screen point hits the graphic: its rectangle by default.
    virtual bool Raycast(Vector2 screenPoint) const;
    // The same with the element's placement known already (the interface's kept drawing):
    // a graphic that catches the pointer otherwise overrides both.
    virtual bool RaycastPlaced(Vector2 screenPoint, const Matrix4x4& toScreen,
                               const Rect& rect) const;

    // Adds every value of this graphic that its quads are made from (its place aside) and
    // whether it catches the pointer to a watch: the interface tells by it a frame in which
    // it would draw the same.
    void WatchLook(ChangeWatch& watch) const;

    // The colour quads are drawn with.
    Color DrawColor(const GraphicContext& ctx) const;
    // A quad for a rectangle in local units showing a rectangle of texture coordinates.
    static Quad2D MakeQuad(const Matrix4x4& toScreen, Rect local, Rect uv, Color c,
                           const TexturePtr& texture);

  protected:
    Graphic() = default;
    // The subclass's own part of WatchLook: every public setting Populate reads.
    virtual void WatchOwnLook(ChangeWatch& watch) const = 0;
    Graphic(const Graphic& o) : Component(o), color(o.color), raycastTarget(o.raycastTarget) {}

  private:
    Color stateTint_ = Color::white();
};

}  // namespace by
