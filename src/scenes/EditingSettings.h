#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

// The block editing's tunables in the world scene.
namespace by::editing_settings {

// Reach of the aim in blocks; builder edit mode reaches five times as far with the mouse.
constexpr float ray_length = 8.0f;
// An add is refused when the new block's middle is nearer than this to the player's middle:
// it would stand in the player's body.
constexpr float add_distance = 0.95f;
constexpr float push_force = 40.0f;

// The aimed block's frame: bars of this half-width, a hair outside the block's faces.
constexpr float marker_edge = 0.018f;
constexpr float marker_outset = 0.004f;
constexpr Color marker_color = Color::Hex(0x14161C);
constexpr Color corner_color = Color::Hex(0xF2A93B, 0.45f);
// The edit-mode button while builder edit mode is on.
constexpr Color mode_on_color = Color::Hex(0xF2A93B, 0.85f);

constexpr float crosshair_size = 64.0f;
constexpr Color crosshair_shade = Color::Hex(0x0A0F16, 0.75f);

// Touch buttons: the corner nearest their anchor, in reference pixels from the lower-right
// corner (a column beside the jump and fly buttons, under the right thumb) and from the
// upper-right corner (under the frame rate).
constexpr Vector2 delete_button{-196.0f, 340.0f};
constexpr Vector2 rotate_button{-196.0f, 260.0f};
constexpr Vector2 corner_button{-196.0f, 180.0f};
constexpr Vector2 redo_button{-52.0f, -92.0f};
constexpr Vector2 undo_button{-126.0f, -92.0f};
constexpr Vector2 edit_mode_button{-200.0f, -92.0f};
constexpr Vector2 inventory_button{-274.0f, -92.0f};

// The inventory bar: its height above the bottom edge, and the blocks it starts with; the last
// slot starts empty, ready for whatever the player drags in from the palette.
constexpr float bar_lift = 24.0f;
constexpr const char* bar_blocks[6] = {"grass", "stone", "planks", "bricks", "window", ""};

}  // namespace by::editing_settings
