#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace by {

// The house look of the interface: one font (DejaVu Sans, regular and bold), one palette,
// and sizes in reference units of a 1280 x 720 canvas. Touch targets are at least kTouchMin
// high and wide; white text on the panel and button colours keeps a contrast ratio above
// 4.5 to 1.
struct Style {
    // Layout
    static constexpr Vector2 kReferenceResolution{1280.0f, 720.0f};
    static constexpr float kMatchWidthOrHeight = 0.5f;

    // Palette: dark slate panels, a blue for actions, amber for values and highlights.
    static constexpr Color kPanel = Color::Hex(0x1B2533, 0.92f);
    static constexpr Color kPanelRaised = Color::Hex(0x263445);
    static constexpr Color kScrim = Color::Hex(0x0A0F16, 0.55f);  // behind popups
    static constexpr Color kPrimary = Color::Hex(0x2F6FD0);
    static constexpr Color kSecondary = Color::Hex(0x3A4A5E);
    static constexpr Color kDanger = Color::Hex(0xC8413A);
    static constexpr Color kSuccess = Color::Hex(0x2E8B4A);
    static constexpr Color kAccent = Color::Hex(0xF2A93B);
    static constexpr Color kTrack = Color::Hex(0x0F1620, 0.85f);
    static constexpr Color kText = Color::Hex(0xF4F6FA);
    static constexpr Color kTextMuted = Color::Hex(0xAAB6C5);
    static constexpr Color kTextOnAccent = Color::Hex(0x1B2533);
    // On-screen controls over the 3D world: see-through so the world shows.
    static constexpr Color kControl = Color::Hex(0x1B2533, 0.55f);
    // The keyboard and gamepad focus: an amber ring with a dark rim outside it, so that it
    // reads on dark panels (the amber) and on light ones and the sky (the rim).
    static constexpr Color kFocus = kAccent;
    static constexpr Color kFocusRim = Color::Hex(0x0A0F16);

    // Type sizes
    static constexpr float kFontSmall = 20.0f;
    static constexpr float kFontBody = 24.0f;
    static constexpr float kFontButton = 26.0f;
    static constexpr float kFontTitle = 40.0f;

    // Sizes
    static constexpr float kTouchMin = 64.0f;  // smallest thing a thumb must hit (>= 48)
    static constexpr float kButtonHeight = 72.0f;
    static constexpr float kIconButton = 80.0f;      // square icon buttons
    static constexpr float kControlButton = 104.0f;  // hold buttons of the on-screen controls
    static constexpr float kIconInset = 0.22f;       // icon margin inside a button, per side
    static constexpr float kCornerRadius = 16.0f;
    static constexpr float kPadding = 20.0f;
    static constexpr float kSpacing = 12.0f;
    static constexpr float kSliderHeight = 64.0f;  // the touch height; the track is thinner
    static constexpr float kSliderTrack = 12.0f;
    static constexpr float kSliderHandle = 40.0f;
    static constexpr float kFocusGap = 2.0f;  // between a widget's edge and its focus ring
    static constexpr float kFocusRing = 4.0f;
    static constexpr float kFocusRimWidth = 2.0f;
    static constexpr float kToggleBox = 40.0f;  // a checkbox's box; the whole row takes taps
    static constexpr Vector2 kSwitchSize{96.0f, 64.0f};  // the touch size; the track is smaller
    static constexpr Vector2 kSwitchTrack{80.0f, 44.0f};
};

static_assert(Style::kTouchMin >= 48.0f && Style::kButtonHeight >= Style::kTouchMin &&
                  Style::kIconButton >= Style::kTouchMin &&
                  Style::kSliderHeight >= Style::kTouchMin &&
                  Style::kSwitchSize.x >= Style::kTouchMin &&
                  Style::kSwitchSize.y >= Style::kTouchMin,
              "touch targets must stay large enough for a thumb");

}  // namespace by
