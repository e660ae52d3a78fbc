#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Style.h"
#include "platform/ui/TextAnchor.h"

namespace by {

class Button;
class GameObject;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Slider;
class ScrollRect;
class Text;
class Toggle;
class Transform;
class VerticalLayoutGroup;

// Where an element sits in its parent: the RectTransform values in one piece.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};

    // A fixed-size element at one point of its parent, with its pivot at the same point of
    // itself: At({0, 1}, {20, -20}, {200, 80}) sits 20 units in from the top-left corner,
    // At({0.5f, 0.5f}, {}, {300, 80}) in the middle.
    static Place At(Vector2 anchor, Vector2 position, Vector2 size);
    // Stretched over the parent, with margins from its edges.
    static Place Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A full-width band along the top (anchorY 1) or bottom (0) of the parent.
    static Place Band(float anchorY, float height, float offsetY = 0);

    void ApplyTo(RectTransform& rt) const;
};

// Short ways to build interfaces in the house look. Each returns the widget's main component;
// its object is component->gameObject(). Objects get the given names (scene code finds them by
// name), parents are transforms (canvas->transform(), panel->transform()).
class UiBuilder {
  public:
    // A screen canvas scaling from the reference resolution, above lower sorting orders.
    static GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);
    // An element with only a RectTransform: a group to arrange or move others.
    static RectTransform* MakeElement(Transform* parent, const std::string& name,
                                      const Place& place);
    // A rounded panel.
    static Image* MakePanel(Transform* parent, const std::string& name, const Place& place,
                            Color color = Style::kPanel);
    // The soft shadow under a panel of this size placed at centre from the parent's middle;
    // it lets the pointer through.
    static Image* MakePanelShadow(Transform* parent, const std::string& name, Vector2 centre,
                                  Vector2 size, float alpha);
    // A picture: a whole texture, tinted.
    static Image* MakeImage(Transform* parent, const std::string& name, const Place& place,
                            const TexturePtr& texture, Color color = Color::white());
    static Image* MakeIcon(Transform* parent, const std::string& name, const Place& place,
                           Icon icon, Color color = Style::kText);
    // A label; it lets the pointer through to what lies beneath.
    static Text* MakeText(Transform* parent, const std::string& name, const Place& place,
                          const std::string& text, float fontSize = Style::kFontBody,
                          TextAnchor alignment = TextAnchor::MiddleCenter,
                          Color color = Style::kText);
    // A rounded button with a label (child "Text", the first child), an icon (child "Icon")
    // or both (icon on the left). Label and icon let the pointer through to the button.
    static Button* MakeButton(Transform* parent, const std::string& name, const Place& place,
                              const std::string& label, Icon icon = Icon::None,
                              Color color = Style::kPrimary);
    // A slider: track "Background", "Fill Area"/"Fill", "Handle Slide Area"/"Handle". The
    // whole height of the place catches the pointer.
    static Slider* MakeSlider(Transform* parent, const std::string& name, const Place& place,
                              float value = 0.0f);
    // A checkbox with a label on its right: box "Box" with its mark "Checkmark", label
    // "Label" (the first child). The whole row takes taps.
    static Toggle* MakeToggle(Transform* parent, const std::string& name, const Place& place,
                              const std::string& label, bool isOn = false);
    // An on/off switch (Style::kSwitchSize takes a thumb): a pill "Track" in the middle, lit
    // ("On") with its knob on the right when on, its knob "Knob Off" on the left when off.
    static Toggle* MakeSwitch(Transform* parent, const std::string& name, const Place& place,
                              bool isOn = false);
    // A scroll view: "Viewport" (the mask, catching drags between the items) over its whole
    // place, with "Content" inside it, where the items go. Vertical content spans the width
    // and hangs from the top; horizontal content spans the height from the left; the caller
    // sizes it to what it holds (SetSizeWithCurrentAnchors).
    static ScrollRect* MakeScrollView(Transform* parent, const std::string& name,
                                      const Place& place, bool vertical = true,
                                      bool horizontal = false);
    // A bar that fills from the left: the rounded track, with "Fill" (returned) showing
    // fillAmount of it.
    static Image* MakeProgressBar(Transform* parent, const std::string& name, const Place& place,
                                  float fillAmount = 0.0f, Color color = Style::kAccent);
    // A disc swept clockwise from the top by fillAmount: a countdown or a cooldown.
    static Image* MakeRadialFill(Transform* parent, const std::string& name, const Place& place,
                                 float fillAmount = 1.0f, Color color = Style::kAccent);
    // An invisible element that catches the pointer (a look area behind the controls).
    static Image* MakeTouchArea(Transform* parent, const std::string& name, const Place& place);
    // A dimmed full-screen backdrop that blocks the game behind it, with a rounded panel
    // (returned) of the given size in the middle and a title along its top.
    static Image* MakePopup(Transform* parent, const std::string& name, Vector2 size,
                            const std::string& title);
    static GridLayoutGroup* MakeGrid(Transform* parent, const std::string& name, const Place& place,
                                     Vector2 cellSize,
                                     Vector2 spacing = {Style::kSpacing, Style::kSpacing});
    static HorizontalLayoutGroup* MakeRow(Transform* parent, const std::string& name,
                                          const Place& place, float spacing = Style::kSpacing);
    static VerticalLayoutGroup* MakeColumn(Transform* parent, const std::string& name,
                                           const Place& place, float spacing = Style::kSpacing);
};

}  // namespace by
