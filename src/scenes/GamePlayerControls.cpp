#include "scenes/GamePlayerControls.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Style.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "player/MouseCapture.h"
#include "player/MyInput.h"
#include "player/PointerDownTrigger.h"
#include "player/SteeringButton.h"
#include "player/SteeringButtonToggle.h"
#include "player/SteeringButtonToggleText.h"
#include "player/TouchArea.h"
#include "ui/OverlayClearance.h"

namespace by {

namespace {

// Layout in reference units (1280 x 720). Thumbs rest near the lower corners; the bottom
// middle stays free for the inventory bar.
constexpr float kMargin = 28.0f;
constexpr float kPad = Style::kControlButton;  // one steering button
constexpr float kPadGap = 8.0f;
constexpr float kJump = 128.0f;
constexpr float kFly = 88.0f;
// The right-hand column, its centre measured from the lower-right corner.
constexpr Vector2 kJumpCentre{-(kMargin + kJump * 0.5f + 24.0f), kMargin + kJump * 0.5f + 60.0f};

// The released and pressed looks of a round control: see-through dark, and lit.
constexpr Color kReleased = Style::kControl;
constexpr Color kPressed = Color::Hex(0x2F6FD0, 0.8f);
constexpr Color kModeOn = Color::Hex(0xF2A93B, 0.85f);

struct Looks {
    TexturePtr released;
    TexturePtr pressed;
    TexturePtr modeOn;
};

// The shape's coverage with one colour baked in, so that swapping the picture changes the
// colour as well.
TexturePtr Baked(const TexturePtr& shape, Color c, const std::string& name) {
    if (!shape) return nullptr;
    auto out = std::make_shared<Texture>(shape->width(), shape->height(), name);
    out->filter = FilterMode::Linear;
    for (int y = 0; y < shape->height(); ++y)
        for (int x = 0; x < shape->width(); ++x)
            out->SetPixel(x, y, Color(c.r, c.g, c.b, c.a * shape->GetPixel(x, y).a));
    return out;
}

Looks MakeLooks() {
    TexturePtr circle = Icons::Get(UiShape::Circle);
    return {Baked(circle, kReleased, "control_released"),
            Baked(circle, kPressed, "control_pressed"), Baked(circle, kModeOn, "control_mode_on")};
}

// A place by the centre, measured from one corner (anchor) of the parent.
Place Centred(Vector2 anchor, Vector2 centre, float side) {
    return {anchor, anchor, {0.5f, 0.5f}, centre, {side, side}};
}

// A round picture that catches the pointer, with its icon on top.
Image* RoundControl(Transform* parent, const std::string& name, const Place& place, Icon icon,
                    const TexturePtr& picture) {
    Image* img = UiBuilder::MakeImage(parent, name, place, picture, Color::white());
    img->preserveAspect = true;
    float inset = place.size.x * Style::kIconInset;
    UiBuilder::MakeIcon(&img->transform(), "Icon", Place::Fill(inset, inset, inset, inset), icon);
    return img;
}

SteeringButton* HoldButton(Transform* parent, const std::string& name, const Place& place,
                           Icon icon, const Looks& looks) {
    Image* img = RoundControl(parent, name, place, icon, looks.released);
    auto* b = img->gameObject().AddComponent<SteeringButton>();
    b->image_released = looks.released;
    b->image_pressed = looks.pressed;
    return b;
}

void BuildSteeringPad(Transform* panel, MyInput& input, const Looks& looks) {
    constexpr float step = kPad + kPadGap;
    constexpr Vector2 c{kMargin + step + kPad * 0.5f, kMargin + step + kPad * 0.5f};
    constexpr Vector2 corner{0, 0};
    input.b_forward = HoldButton(panel, "btn_forward", Centred(corner, {c.x, c.y + step}, kPad),
                                 Icon::ArrowUp, looks);
    input.b_backward = HoldButton(panel, "btn_backward", Centred(corner, {c.x, c.y - step}, kPad),
                                  Icon::ArrowDown, looks);
    input.b_left = HoldButton(panel, "btn_left", Centred(corner, {c.x - step, c.y}, kPad),
                              Icon::ArrowLeft, looks);
    input.b_right = HoldButton(panel, "btn_right", Centred(corner, {c.x + step, c.y}, kPad),
                               Icon::ArrowRight, looks);
}

// Jump, or up above down in its place while flying, and the fly toggle above them.
void BuildJumpColumn(Transform* panel, MyInput& input, const Looks& looks) {
    constexpr Vector2 corner{1, 0};
    constexpr Vector2 j = kJumpCentre;
    constexpr float half = kPad * 0.5f + 6.0f;
    input.b_jump = HoldButton(panel, "btn_jump", Centred(corner, j, kJump), Icon::Jump, looks);
    input.b_up =
        HoldButton(panel, "btn_up", Centred(corner, {j.x, j.y + half}, kPad), Icon::Up, looks);
    input.b_down =
        HoldButton(panel, "btn_down", Centred(corner, {j.x, j.y - half}, kPad), Icon::Down, looks);

    float flyY = j.y + half + kPad * 0.5f + 20.0f + kFly * 0.5f;
    Image* fly = RoundControl(panel, "btn_fly", Centred(corner, {j.x, flyY}, kFly), Icon::Fly,
                              looks.released);
    auto* toggle = fly->gameObject().AddComponent<SteeringButtonToggle>();
    toggle->image_released = looks.released;
    toggle->image_pressed = looks.modeOn;
    fly->gameObject().AddComponent<PointerDownTrigger>()->onPointerDown.AddListener([] {
        if (MyInput::instance) MyInput::instance->ToogleFlyMode();
    });
}

// The switch that mirrors the controls sits along the top, beside the panel's menu button in
// the corner, where no thumb presses it by chance; its caption tells where the arrows are.
constexpr float kTopMargin = 16.0f;
constexpr float kTopRowLeft = kTopMargin + Style::kIconButton * 0.9f + Style::kSpacing;
constexpr Vector2 kSwitchSize{280.0f, Style::kTouchMin};

GameObject* BuildMirrorSwitch(Transform* runningPanel) {
    Place place = Place::At({0, 1}, {kTopRowLeft, -kTopMargin - 4.0f}, kSwitchSize);
    Button* button = UiBuilder::MakeButton(runningPanel, "btn_mirror", place, "Arrows left",
                                           Icon::Mirror, Style::kControl);
    GameObject& go = button->gameObject();
    auto* toggle = go.AddComponent<SteeringButtonToggleText>();
    toggle->text_released = "Arrows left";
    toggle->text_pressed = "Arrows right";
    go.AddComponent<PointerDownTrigger>()->onPointerDown.AddListener([] {
        if (MyInput::instance) MyInput::instance->SwitchSteeringSides();
    });
    return &go;
}

// Under the switch: the key for mouse look, shown while a mouse is there.
void BuildMouseHint(Transform* runningPanel) {
    auto* capture = FindObjectOfType<MouseCapture>();
    if (!capture) return;
    Vector2 at{kTopRowLeft + 6.0f, -kTopMargin - 4.0f - kSwitchSize.y - 6.0f};
    Text* hint =
        UiBuilder::MakeText(runningPanel, "txt_mouse_hint", Place::At({0, 1}, at, {420.0f, 30.0f}),
                            "", Style::kFontSmall, TextAnchor::MiddleLeft);
    hint->shadow = true;
    hint->gameObject().SetActive(false);
    capture->panel = &runningPanel->gameObject();
    capture->hint = hint;
    capture->hint_free = "M: mouse look";
    capture->hint_captured = "M: free the mouse";
}

}  // namespace

void BuildTouchControls(Transform& runningPanel) {
    Looks looks = MakeLooks();
    // The first child: drawn beneath the others and hit last, so every other control of the
    // panel takes the pointer before it.
    Image* look = UiBuilder::MakeTouchArea(&runningPanel, "look_area", Place::Fill());
    look->gameObject().AddComponent<TouchArea>();
    look->transform().SetAsFirstSibling();

    GameObject* controls = GameObject::Create("Controls");
    MyInput* input = controls->AddComponent<MyInput>();
    // Mirrored about the screen's middle: pad and jump column trade sides.
    RectTransform* pad = UiBuilder::MakeElement(&runningPanel, "pnl_steering", Place::Fill());
    BuildSteeringPad(&pad->transform(), *input, looks);
    BuildJumpColumn(&pad->transform(), *input, looks);
    input->switch_steering_button = BuildMirrorSwitch(&runningPanel);
    BuildMouseHint(&runningPanel);

    // The F3 overlay starts below the row of controls along the top.
    auto* clearance = controls->AddComponent<OverlayClearance>();
    for (const char* path : {"running_top/btn_title", "btn_mirror", "txt_mouse_hint"})
        if (Transform* t = runningPanel.Find(path))
            if (auto* rect = t->gameObject().GetComponent<RectTransform>())
                clearance->controls.push_back(rect);
}

}  // namespace by
