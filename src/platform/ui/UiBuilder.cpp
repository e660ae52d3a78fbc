/*
 * Assembles ready-made widgets out of objects, images and texts. Apart from the canvas, each maker
 * starts with MakeElement, directly or through a simpler maker, which creates the object under its
 * parent and applies the Place; components and children follow. Parts that are only decoration
 * have raycastTarget turned off, so the pointer reaches the widget's own catching image. Sliders
 * and toggles get their component last, are handed their parts, and then take their first value
 * without notifying.
 */
#include "platform/ui/UiBuilder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace by {

// The one anchor serves as both anchors and as the pivot. With the anchors together, the size
// delta is the element's real size.
Place Place::At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}

// With margins of 20 left and 10 right in a parent 100 wide, the position is 5 and the size -30:
// an element 70 wide, centred at 55, covering 20 to 90.
Place Place::Fill(float left, float bottom, float right, float top) {
    Place p{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
    // Margins as offsets: the centre shifts by half the difference, the size shrinks.
    p.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    p.size = {-(left + right), -(bottom + top)};
    return p;
}

// The pivot shares anchorY, so at 1 the band hangs down from the top edge and at 0 it stands on
// the bottom. A positive offsetY moves it up: Band(1, 40, -10) covers 10 to 50 units below the
// top. The zero width means the parent's full width, as the anchors span it.
Place Place::Band(float anchorY, float height, float offsetY) {
    return {{0, anchorY}, {1, anchorY}, {0.5f, anchorY}, {0, offsetY}, {0, height}};
}

// Size and position have meaning only relative to the anchors and the pivot, so those go in first.
void Place::ApplyTo(RectTransform& rt) const {
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
}

namespace {

void MakeRounded(Image& img, Color color) {
    img.texture = Icons::Get(UiShape::Rounded);
    img.type = Image::Type::Sliced;
    float b = Icons::kRoundedBorder;
    img.border = {b, b, b, b};
    // Scales the sliced border so that its b texture pixels cover kCornerRadius units. A border of
    // 32 pixels and a radius of 16 would give 2 pixels per unit.
    img.pixelsPerUnit = b / Style::kCornerRadius;
    img.color = color;
}

// Rounded to a pill: the corners' radius half the height.
void MakePill(Image& img, Color color, float height) {
    // Must come first, as it sets the density for the ordinary corner radius, which the next line
    // replaces.
    MakeRounded(img, color);
    img.pixelsPerUnit = Icons::kRoundedBorder / (height * 0.5f);
}

}  // namespace

// The object is created without a parent, so it stands on its own as a root. The object itself is
// returned, not a component, for its transform to be the parent of what goes on the canvas.
GameObject* UiBuilder::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = Style::kReferenceResolution;
    scaler->matchWidthOrHeight = Style::kMatchWidthOrHeight;
    scaler->fitInside = true;
    scaler->touchUnits = Style::kTouchMin;
    return go;
}

RectTransform* UiBuilder::MakeElement(Transform* parent, const std::string& name,
                                      const Place& place) {
    // Parented at creation, so the place is applied with the parent it refers to already there.
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    place.ApplyTo(*rt);
    return rt;
}

Image* UiBuilder::MakePanel(Transform* parent, const std::string& name, const Place& place,
                            Color color) {
    RectTransform* rt = MakeElement(parent, name, place);
    auto* img = rt->gameObject().AddComponent<Image>();
    // The panel's raycastTarget is left at the Image default; makers that use a panel as mere
    // decoration clear it themselves.
    MakeRounded(*img, color);
    return img;
}

// The texture may be null: MakeTouchArea and MakeProgressBar pass none and rely on the colour
// alone.
Image* UiBuilder::MakeImage(Transform* parent, const std::string& name, const Place& place,
                            const TexturePtr& texture, Color color) {
    RectTransform* rt = MakeElement(parent, name, place);
    auto* img = rt->gameObject().AddComponent<Image>();
    img->texture = texture;
    img->color = color;
    return img;
}

Image* UiBuilder::MakeIcon(Transform* parent, const std::string& name, const Place& place,
                           Icon icon, Color color) {
    Image* img = MakeImage(parent, name, place, Icons::Get(icon), color);
    // Keeps the icon's proportions when its place is not square, as in a wide button that has an
    // icon and no label.
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

Text* UiBuilder::MakeText(Transform* parent, const std::string& name, const Place& place,
                          const std::string& text, float fontSize, TextAnchor alignment,
                          Color color) {
    // The place alone decides the size; nothing here measures the text, so a long one needs a
    // place that is large enough.
    RectTransform* rt = MakeElement(parent, name, place);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Button* UiBuilder::MakeButton(Transform* parent, const std::string& name, const Place& place,
                              const std::string& label, Icon icon, Color color) {
    RectTransform* rt = MakeElement(parent, name, place);
    GameObject& go = rt->gameObject();
    auto* img = go.AddComponent<Image>();
    MakeRounded(*img, color);
    auto* button = go.AddComponent<Button>();
    button->targetGraphic = img;
    Transform* t = &go.transform();
    // A stretched place has no height of its own: Fill() gives a size.y of zero, and margins make
    // it negative. The standard button height then stands in, for the icon and label measurements
    // only.
    float h = place.size.y > 0 ? place.size.y : Style::kButtonHeight;
    // With h at 100 and kIconInset at 0.2, the inset would be 20 and the icon 60 a side, and the
    // label would start at 20 + 60 + 10 = 90.
    float inset = h * Style::kIconInset;
    float iconSide = h - 2 * inset;
    bool hasIcon = icon != Icon::None;
    if (!label.empty()) {
        // The label is the first child: widgets look their caption up there.
        float left = hasIcon ? inset + iconSide + inset * 0.5f : Style::kPadding * 0.5f;
        MakeText(t, "Text", Place::Fill(left, 0, Style::kPadding * 0.5f, 0), label,
                 Style::kFontButton, hasIcon ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter,
                 Style::kText)
            ->fontStyle = FontStyle::Bold;
    }
    if (hasIcon) {
        // Alone, the icon stretches with the button less the insets. Beside a label it is a fixed
        // square whose left edge is one inset in, halfway up.
        Place p = label.empty() ? Place::Fill(inset, inset, inset, inset)
                                : Place::At({0, 0.5f}, {inset, 0}, {iconSide, iconSide});
        MakeIcon(t, "Icon", p, icon, Style::kText);
    }
    return button;
}

Slider* UiBuilder::MakeSlider(Transform* parent, const std::string& name, const Place& place,
                              float value) {
    RectTransform* rt = MakeElement(parent, name, place);
    GameObject& go = rt->gameObject();
    // Clear, but the whole height takes the pointer: a thin track is hard to hit.
    auto* hit = go.AddComponent<Image>();
    hit->color = Color::clear();
    Transform* t = &go.transform();
    // The track and the slide area stop half a handle short of each end, so a handle centred on
    // the area's end just reaches the element's edge. With a handle of 40 in a slider 300 wide,
    // the area covers 20 to 280 and the handle at the left end 0 to 40.
    float half = Style::kSliderHandle * 0.5f;
    float track = Style::kSliderTrack;

    Image* bg = MakePanel(t, "Background", Place::Fill(half, 0, half, 0), Style::kTrack);
    // Fill stretched the panel both ways. Bringing the anchors together at mid-height turns the y
    // size into a real thickness, while the x size keeps the side margins.
    bg->rectTransform()->SetAnchors({0, 0.5f}, {1, 0.5f});
    bg->rectTransform()->SetSizeDelta({-2 * half, track});
    // Replaces the panel's ordinary corner scale, so that the track's ends are rounded by half its
    // thickness.
    bg->pixelsPerUnit = Icons::kRoundedBorder / (track * 0.5f);

    // Takes the same box as the background, so the fill stretched over it lies exactly on the
    // track.
    RectTransform* fillArea = MakeElement(t, "Fill Area", Place::Fill(half, 0, half, 0));
    fillArea->SetAnchors({0, 0.5f}, {1, 0.5f});
    fillArea->SetSizeDelta({-2 * half, track});
    Image* fill = MakePanel(&fillArea->transform(), "Fill", Place::Fill(), Style::kAccent);
    fill->pixelsPerUnit = bg->pixelsPerUnit;
    fill->raycastTarget = false;

    RectTransform* area = MakeElement(t, "Handle Slide Area", Place::Fill(half, 0, half, 0));
    Image* handle = MakeImage(&area->transform(), "Handle", Place::At({0, 0.5f}, {}, {0, 0}),
                              Icons::Get(UiShape::Circle), Style::kText);
    // Place::At put the pivot on the handle's left edge, along with the anchor. Moved to the
    // middle, it centres the handle on its anchor point instead.
    handle->rectTransform()->SetPivot({0.5f, 0.5f});
    handle->rectTransform()->SetSizeDelta({Style::kSliderHandle, Style::kSliderHandle});

    auto* slider = go.AddComponent<Slider>();
    // The parts are assigned before the value, so they are in place when it is set.
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->targetGraphic = handle;
    slider->SetValueWithoutNotify(value);
    return slider;
}

Toggle* UiBuilder::MakeToggle(Transform* parent, const std::string& name, const Place& place,
                              const std::string& label, bool isOn) {
    RectTransform* rt = MakeElement(parent, name, place);
    GameObject& go = rt->gameObject();
    auto* hit = go.AddComponent<Image>();  // clear, but the whole row takes the tap
    hit->color = Color::clear();
    Transform* t = &go.transform();
    float box = Style::kToggleBox;
    // The text begins after the box and one spacing, and takes the rest of the row.
    MakeText(t, "Label", Place::Fill(box + Style::kSpacing, 0, 0, 0), label, Style::kFontBody,
             TextAnchor::MiddleLeft);
    Image* boxImage = MakePanel(t, "Box", Place::At({0, 0.5f}, {}, {box, box}), Style::kSecondary);
    // Corners scale with the box instead of using kCornerRadius: a box of 40 gets a radius of 10,
    // and its mark below one of 4.8.
    boxImage->pixelsPerUnit = Icons::kRoundedBorder / (box * 0.25f);
    // Leaves the mark 56 percent of the box's side: for a box of 40, insets of 8.8 and a mark of
    // 22.4.
    float inset = box * 0.22f;
    Image* mark = MakePanel(&boxImage->transform(), "Checkmark",
                            Place::Fill(inset, inset, inset, inset), Style::kAccent);
    mark->pixelsPerUnit = Icons::kRoundedBorder / (box * 0.12f);
    mark->raycastTarget = false;
    auto* toggle = go.AddComponent<Toggle>();
    toggle->targetGraphic = boxImage;
    toggle->graphic = mark;
    // Set after the graphic is assigned, so the toggle already has its mark when it takes the
    // starting value.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Toggle* UiBuilder::MakeSwitch(Transform* parent, const std::string& name, const Place& place,
                              bool isOn) {
    RectTransform* rt = MakeElement(parent, name, place);
    GameObject& go = rt->gameObject();
    // Clear, but the whole place takes the tap: the track itself is smaller than a thumb.
    auto* hit = go.AddComponent<Image>();
    hit->color = Color::clear();
    Vector2 size = Style::kSwitchTrack;
    // The track keeps its fixed size in the middle, however large the place around it is.
    Image* track =
        MakePanel(&go.transform(), "Track", Place::At({0.5f, 0.5f}, {}, size), Style::kSecondary);
    MakePill(*track, Style::kSecondary, size.y);
    track->raycastTarget = false;
    Transform* t = &track->transform();
    // Covers the whole track and carries its own knob as a child. Since a toggle shows its graphic
    // together with the graphics below it, this one image switches both the colour and the
    // right-hand knob.
    Image* lit = MakePanel(t, "On", Place::Fill(), Style::kAccent);
    MakePill(*lit, Style::kAccent, size.y);
    lit->raycastTarget = false;
    // For a track 60 high, the inset is 6 and the knob 48 across, leaving the same gap above and
    // below.
    float inset = size.y * 0.1f, knob = size.y - 2 * inset;
    // A knob at one end (side 0 left, 1 right), inset from it.
    auto makeKnob = [&](Transform* p, const std::string& knobName, float side) {
        // The pivot follows the side, so the offset is the gap between the knob's edge and the
        // track's end. The factor 1 - 2 * side gives its direction: with an inset of 6, it is 6 on
        // the left and -6 on the right.
        Place at = Place::At({side, 0.5f}, {inset * (1 - 2 * side), 0}, {knob, knob});
        Image* k = MakeImage(p, knobName, at, Icons::Get(UiShape::Circle), Style::kText);
        k->raycastTarget = false;
        return k;
    };
    makeKnob(&lit->transform(), "Knob On", 1.0f);
    // Hangs from the track, not from the lit image, because it has to show while the lit image is
    // hidden.
    Image* off = makeKnob(t, "Knob Off", 0.0f);
    auto* toggle = go.AddComponent<Toggle>();
    toggle->targetGraphic = track;
    toggle->graphic = lit;
    toggle->offGraphic = off;
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

ScrollRect* UiBuilder::MakeScrollView(Transform* parent, const std::string& name,
                                      const Place& place, bool vertical, bool horizontal) {
    RectTransform* rt = MakeElement(parent, name, place);
    GameObject& go = rt->gameObject();
    Image* view = MakeTouchArea(&go.transform(), "Viewport", Place::Fill());
    // Cuts the content to the viewport, so items scrolled past its edges are not drawn outside it.
    view->gameObject().AddComponent<RectMask2D>();
    RectTransform* content = MakeElement(&view->transform(), "Content", Place::Fill());
    // Read once the place is applied, as the content's starting length along the scroll. It is a
    // plain number, so the content does not follow later changes of the view in that direction.
    Vector2 size = rt->rect().size();
    if (vertical && !horizontal) {
        // The width follows the viewport with a delta of zero, while the height is a real length.
        // With the pivot on the top edge, content that gets taller grows downwards and its start
        // stays put.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, size.y});
    } else if (horizontal && !vertical) {
        // The same turned sideways: the height follows the viewport, and the content grows to the
        // right from its left edge.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({size.x, 0});
    } else {
        // Reached when both directions scroll and also when neither does. The content has a fixed
        // size and grows right and down from its top-left corner.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta(size);
    }
    // With the pivot and anchors on the same edge or corner, zero puts the content's start flush
    // with the viewport's.
    content->SetAnchoredPosition({});
    auto* scroll = go.AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view->rectTransform();
    scroll->vertical = vertical;
    scroll->horizontal = horizontal;
    return scroll;
}

Image* UiBuilder::MakeProgressBar(Transform* parent, const std::string& name, const Place& place,
                                  float fillAmount, Color color) {
    Image* track = MakePanel(parent, name, place, Style::kTrack);
    // A stretched place gives no positive height, so the slider track's thickness stands in for
    // the rounding and the inset.
    float h = place.size.y > 0 ? place.size.y : Style::kSliderTrack;
    MakePill(*track, Style::kTrack, h);
    // A fifth of the height, but at most 4 units: a bar 10 high gets 2, one 30 high gets 4.
    float inset = std::min(4.0f, h * 0.2f);
    Image* fill = MakeImage(&track->transform(), "Fill", Place::Fill(inset, inset, inset, inset),
                            nullptr, color);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::FillOrigin::Left;
    fill->fillAmount = fillAmount;
    fill->raycastTarget = false;
    // The fill is returned, as its fillAmount is what changes later; the track is its parent, for
    // moving or hiding the whole bar.
    return fill;
}

Image* UiBuilder::MakeRadialFill(Transform* parent, const std::string& name, const Place& place,
                                 float fillAmount, Color color) {
    Image* disc = MakeImage(parent, name, place, Icons::Get(UiShape::Circle), color);
    disc->type = Image::Type::Filled;
    disc->fillMethod = Image::FillMethod::Radial360;
    disc->fillOrigin = Image::FillOrigin::Top;
    disc->fillClockwise = true;
    disc->fillAmount = fillAmount;
    // Keeps the disc round when the place is not square.
    disc->preserveAspect = true;
    disc->raycastTarget = false;
    return disc;
}

Image* UiBuilder::MakeTouchArea(Transform* parent, const std::string& name, const Place& place) {
    Image* img = MakeImage(parent, name, place, nullptr, Color::clear());
    // The clear colour only hides the image; this flag is what makes it catch the pointer.
    img->raycastTarget = true;
    return img;
}

Image* UiBuilder::MakePanelShadow(Transform* parent, const std::string& name, Vector2 centre,
                                  Vector2 size, float alpha) {
    // The extra 48 units reach 24 past the panel on each side. Shifted down by 6, the shadow shows
    // 18 units above the panel and 30 below.
    Image* shadow = MakeImage(
        parent, name, Place::At({0.5f, 0.5f}, centre + Vector2{0, -6}, size + Vector2{48, 48}),
        Icons::Get(UiShape::Shadow), Color{0, 0, 0, alpha});
    shadow->type = Image::Type::Sliced;
    float b = Icons::kShadowBorder;
    shadow->border = {b, b, b, b};
    // Makes the soft border 40 units wide, whatever its width in texture pixels.
    shadow->pixelsPerUnit = b / 40.0f;
    shadow->raycastTarget = false;
    return shadow;
}

Image* UiBuilder::MakePopup(Transform* parent, const std::string& name, Vector2 size,
                            const std::string& title) {
    // Fills the parent and holds the scrim, the shadow and the panel. Only the panel is returned,
    // so closing the popup means removing this parent of it; removing the panel alone would leave
    // the scrim.
    RectTransform* root = MakeElement(parent, name, Place::Fill());
    auto* scrim = root->gameObject().AddComponent<Image>();
    scrim->color = Style::kScrim;
    Transform* t = &root->transform();
    // Made before the panel, as the earlier sibling that lies beneath it.
    MakePanelShadow(t, "Shadow", {}, size, 0.6f);
    Image* panel = MakePanel(t, "Panel", Place::At({0.5f, 0.5f}, {}, size));
    // An empty title creates no "Title" object. Otherwise, with a title font of 60 and a padding
    // of 40, the band would be 100 high and run from 20 to 120 below the panel's top, with text of
    // size 48.
    if (!title.empty())
        MakeText(&panel->transform(), "Title",
                 Place::Band(1, Style::kFontTitle + Style::kPadding, -Style::kPadding * 0.5f),
                 title, Style::kFontTitle * 0.8f, TextAnchor::MiddleCenter)
            ->fontStyle = FontStyle::Bold;
    return panel;
}

GridLayoutGroup* UiBuilder::MakeGrid(Transform* parent, const std::string& name, const Place& place,
                                     Vector2 cellSize, Vector2 spacing) {
    RectTransform* rt = MakeElement(parent, name, place);
    // The grid starts empty; the items go under the returned component's object.
    auto* g = rt->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = cellSize;
    g->spacing = spacing;
    g->childAlignment = TextAnchor::UpperCenter;
    return g;
}

HorizontalLayoutGroup* UiBuilder::MakeRow(Transform* parent, const std::string& name,
                                          const Place& place, float spacing) {
    RectTransform* rt = MakeElement(parent, name, place);
    auto* g = rt->gameObject().AddComponent<HorizontalLayoutGroup>();
    g->spacing = spacing;
    // Centres the items both along the row and across its height.
    g->childAlignment = TextAnchor::MiddleCenter;
    return g;
}

VerticalLayoutGroup* UiBuilder::MakeColumn(Transform* parent, const std::string& name,
                                           const Place& place, float spacing) {
    RectTransform* rt = MakeElement(parent, name, place);
    auto* g = rt->gameObject().AddComponent<VerticalLayoutGroup>();
    g->spacing = spacing;
    // Items stack from the top, so spare height is left at the bottom.
    g->childAlignment = TextAnchor::UpperCenter;
    return g;
}

}  // namespace by
