/*
 * Builds the touch controls for driving and connects them to ArcadeInput, which receives pointers
 * to the four hold buttons and the wheel. The arrows and the wheel share the lower left corner,
 * and DrivingMode holds both along with the button that switches between them. Everything visible
 * hangs under one group, so ShowWhileRunning can handle it as a whole. The input object must
 * outlive this canvas, because DrivingMode keeps its address.
 */
#include <string>

#include "arcade/ArcadeInput.h"
#include "arcade/DrivingMode.h"
#include "arcade/ShowWhileRunning.h"
#include "arcade/SteeringWheel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "player/SteeringButton.h"
#include "scenes/LevelParts.h"
#include "scenes/LevelSettings.h"

namespace by::level_parts {

namespace {

// Reference units (1280 x 720): thumbs rest near the lower corners.
constexpr float kMargin = 30.0f;
constexpr float kPad = Style::kControlButton;
constexpr float kGap = 14.0f;
constexpr float kWheel = 230.0f;
constexpr Color kReleased = Style::kControl;
constexpr Color kPressed = Color::Hex(0xF2A93B, 0.85f);

// The circle with one colour baked in, so that swapping the picture swaps the colour too.
TexturePtr Baked(Color c, const std::string& name) {
    // Without the circle there is nothing to colour, and the null goes on to the buttons as their
    // picture.
    TexturePtr shape = Icons::Get(UiShape::Circle);
    if (!shape) return nullptr;
    auto out = std::make_shared<Texture>(shape->width(), shape->height(), name);
    out->filter = FilterMode::Linear;
    // The colour comes from the argument and the shape from the circle's alpha, multiplied
    // together. A rim pixel of alpha 0.5 under a colour of alpha 0.85 gets 0.425, so the edge
    // stays smooth.
    for (int y = 0; y < shape->height(); ++y)
        for (int x = 0; x < shape->width(); ++x)
            out->SetPixel(x, y, Color(c.r, c.g, c.b, c.a * shape->GetPixel(x, y).a));
    return out;
}

// The pivot is in the middle, so positions name a button's centre and the distance between two
// buttons is simply their side plus the gap.
Place Centred(Vector2 anchor, Vector2 centre, float side) {
    return {anchor, anchor, {0.5f, 0.5f}, centre, {side, side}};
}

SteeringButton* HoldButton(Transform* parent, const std::string& name, const Place& place,
                           Icon icon, const TexturePtr& released, const TexturePtr& pressed) {
    // Drawn in white because the image's colour multiplies the picture, and the picture already
    // holds its own colour.
    Image* img = UiBuilder::MakeImage(parent, name, place, released, Color::white());
    img->preserveAspect = true;
    float inset = place.size.x * Style::kIconInset;
    UiBuilder::MakeIcon(&img->transform(), "Icon", Place::Fill(inset, inset, inset, inset), icon);
    auto* b = img->gameObject().AddComponent<SteeringButton>();
    b->image_released = released;
    b->image_pressed = pressed;
    return b;
}

}  // namespace

void BuildDrivingControls(ArcadeInput& input) {
    // Sorted at 4, under the running display at 5 and the cards at 10, so an open card's scrim
    // catches touches before these controls do.
    GameObject* canvas = UiBuilder::MakeCanvas("DrivingControls", 4);
    RectTransform* group = UiBuilder::MakeElement(&canvas->transform(), "controls", Place::Fill());
    // The component sits on the canvas, outside the group it is given, so hiding the group doesn't
    // switch off the component that has to show it again.
    canvas->AddComponent<ShowWhileRunning>()->shown = {&group->gameObject()};
    Transform* t = &group->transform();
    // Two pictures are baked once and shared by all four buttons.
    TexturePtr released = Baked(kReleased, "arcade_released");
    TexturePtr pressed = Baked(kPressed, "arcade_pressed");

    // Left thumb: the two arrows, or the wheel in their place.
    RectTransform* arrows = UiBuilder::MakeElement(t, "arrows", Place::Fill());
    // The row's centre height. The buttons' lower edges lie 30 + 20 = 50 units above the screen's
    // bottom.
    constexpr float y = kMargin + kPad * 0.5f + 20.0f;
    input.btn_left = HoldButton(&arrows->transform(), "btn_left",
                                Centred({0, 0}, {kMargin + kPad * 0.5f, y}, kPad), Icon::ArrowLeft,
                                released, pressed);
    // Its centre lies one button and one gap to the right of btn_left, so exactly kGap stays free
    // between them.
    input.btn_right = HoldButton(&arrows->transform(), "btn_right",
                                 Centred({0, 0}, {kMargin + kPad * 1.5f + kGap, y}, kPad),
                                 Icon::ArrowRight, released, pressed);
    // The centre is at 30 + 115 = 145 both ways, so the wheel covers 30 to 260 and overlaps the
    // arrows. The two are meant to take turns.
    Image* wheelImage = UiBuilder::MakeImage(
        t, "wheel", Centred({0, 0}, {kMargin + kWheel * 0.5f, kMargin + kWheel * 0.5f}, kWheel),
        Texture::LoadAsset("ui/arcade/wheel.png"), Color::Hex(0x1B2533, 0.8f));
    auto* wheel = wheelImage->gameObject().AddComponent<SteeringWheel>();
    wheel->image = wheelImage;
    input.wheel = wheel;

    // Right thumb: forward above reverse.
    constexpr float x = -(kMargin + kPad * 0.5f);
    // The x is negative because it counts from the right edge. Reverse shares the arrows' height,
    // and forward stands one button and one gap above it.
    input.btn_up = HoldButton(t, "btn_up", Centred({1, 0}, {x, y + kPad + kGap}, kPad),
                              Icon::ArrowUp, released, pressed);
    input.btn_down = HoldButton(t, "btn_down", Centred({1, 0}, {x, y}, kPad), Icon::ArrowDown,
                                released, pressed);

    // Top right: the camera's distance, and the switch between arrows and wheel.
    Image* box = UiBuilder::MakePanel(t, "camera_box", Place::At({1, 1}, {-24, -20}, {300, 104}));
    UiBuilder::MakeText(&box->transform(), "camera_caption", Place::Band(1, 30, -8), "Camera",
                        Style::kFontSmall, TextAnchor::MiddleCenter, Style::kTextMuted);
    UiBuilder::MakeSlider(&box->transform(), "Slider", Place::Band(0, 52, 8),
                          level_settings::kCameraSlider);
    // The camera box ends 20 + 104 = 124 below the top, so at 136 this button leaves 12 units
    // beneath it.
    Button* mode = UiBuilder::MakeButton(t, "btn_mode", Place::At({1, 1}, {-24, -136}, {180, 56}),
                                         "Wheel", Icon::None, Style::kSecondary);
    auto* driving = canvas->AddComponent<DrivingMode>();
    driving->input = &input;
    driving->arrows = &arrows->gameObject();
    driving->wheel = &wheelImage->gameObject();
    // Finds the text inside the button, so the caption can change along with the mode.
    driving->label = mode->gameObject().GetComponentInChildren<Text>();
    // The raw pointer is good for as long as the button is, since both belong to the same canvas.
    mode->onClick.AddListener([driving] { driving->Switch(); });
}

}  // namespace by::level_parts
