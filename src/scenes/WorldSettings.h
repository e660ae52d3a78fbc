#pragma once

#include "platform/math/Color.h"

// The world scene's tunables, in one place: the scene builder sets its components from them,
// and the benchmarks and tests read them instead of keeping copies.
namespace by::world_settings {

// Chunks of 25 x 100 x 25 cells: a patch of 7 x 7 chunks reaches 87 blocks from the player.
constexpr int chunk_x_size = 25;
constexpr int chunk_y_size = 100;
constexpr int chunk_z_size = 25;

// Terrain: hills up to about 40 blocks, snowy tops above 19, beaches and lakes at the bottom.
constexpr int seed = 1234;  // until a start mode draws one
constexpr float height_scale = 40.0f;
constexpr float detail_scale = 80.0f;
constexpr int base_y = -10;
constexpr int level_snow = 19;
constexpr int level_grass = 5;
constexpr int level_water = 4;
constexpr int flat_center_size = 2;
constexpr int flat_center_height = 12;

// Streaming: the patch is chunks_by_chunks across; one chunk a frame while it fills.
constexpr int chunks_by_chunks = 7;
// The fog begins at this part of the distance where it closes (the patch's edge).
constexpr float fog_start_fraction = 0.55f;
constexpr float spawn_pace_secs = 0.0f;
// A large edit (a box fill, its undo) is brought into the meshes and colliders over the next
// frames, this long of each: a frame of the world takes 0.2 to 0.3 ms, so the frames of a big
// fill stay below twice that and a box of 25 x 25 x 25 is drawn whole within about 20 frames.
constexpr float rebuild_share_ms = 0.15f;
// Chunks streaming in (one a frame) are built with this much work a frame, in cells swept
// (a quad made counts as a few), nearest the player first: about an average chunk's, so the
// builds keep up with them, and each frame does about as much as the next instead of a hill's
// columns in one frame and a lake's in another.
constexpr long stream_work_per_frame = 35000;
// Chunks this many chunks or fewer from the player's (on either axis) are built whole as
// they start, the others in parts (-1: all of them, the player's own first).
constexpr int whole_build_reach = -1;
// Chunks this many chunks or fewer from the player's keep their mesh lists for quick edits
// once drawn, from an edit until this many seconds pass without another; the farther ones, and
// these while nobody builds in them, keep only what video memory holds. Half a minute covers
// the pauses of a player building, looking at the work or picking the next block.
constexpr int keep_lists_reach = 1;
constexpr float keep_lists_after_edit_secs = 30.0f;

// The player: walking, running and jumping among metre-sized blocks.
constexpr float walk_speed = 2.5f;
constexpr float run_speed = 5.0f;
constexpr float sprint_speed = 8.0f;
// Flying covers ground: twice the run by default, the "fly_speed" setting within these
// bounds, and twice that again while sprinting.
constexpr float fly_speed = 10.0f;
constexpr float fly_speed_min = 2.0f;
constexpr float fly_speed_max = 30.0f;
constexpr float fly_sprint_factor = 2.0f;
// Swimming: half the speed on land, rising at 3 blocks a second with the jump control held,
// otherwise sinking at one.
constexpr float swim_speed_factor = 0.5f;
constexpr float swim_up_speed = 3.0f;
constexpr float sink_speed = 1.0f;
// Under water: a close blue-green fog and a see-through tint over the screen.
constexpr Color underwater_fog_color = Color::Hex(0x1d4f7a);
constexpr Color underwater_tint{0.1f, 0.3f, 0.5f, 0.35f};
// With 2.5 times the engine's gravity a jump peaks near 1.4 blocks after a third of a second:
// onto one block with room to spare, never onto two.
constexpr float jump_speed = 8.0f;
constexpr float gravity_multiplier = 2.5f;
constexpr float stick_to_ground_force = 10.0f;
// Where the player waits before a start mode places them.
constexpr float start_x = 0.0f;
constexpr float start_y = 40.0f;
constexpr float start_z = 0.0f;

}  // namespace by::world_settings
