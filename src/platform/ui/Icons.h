#pragma once
#include <string>

#include "platform/render/Texture.h"

namespace by {

// The interface's icon set and shapes, drawn by tools/make_ui_art into assets/ui/. Icons are
// white on transparent (an Image's colour tints them), square, sized for sharp display from
// phone to desktop button sizes.
enum class Icon {
    None,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    Jump,
    Fly,
    Up,
    Down,
    Mirror,
    Inventory,
    Save,
    Load,
    Close,
    Menu,
    MusicOn,
    MusicOff,
    Shadows,
    Play,
    Pause,
    Crosshair,
    CrosshairOutline,
    Delete,
    Add,
    Rotate,
    Undo,
    Redo,
    Corner,
    Edit,
};

// Shapes for panels, buttons and sliders: white, drawn sliced or whole.
enum class UiShape { Rounded, Circle, Shadow };

class Icons {
  public:
    // File name without extension ("arrow_left"); empty for None.
    static const char* Name(Icon icon);
    static const char* Name(UiShape shape);
    // The picture, loaded once; null (and one log line) when the file is missing.
    static TexturePtr Get(Icon icon);
    static TexturePtr Get(UiShape shape);
    // Texture pixels of the sliced border of the rounded and shadow shapes.
    static constexpr float kRoundedBorder = 24.0f;
    static constexpr float kShadowBorder = 32.0f;
    static constexpr int kIconSize = 128;
};

}  // namespace by
