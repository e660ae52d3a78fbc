#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Draw2D.h"

namespace by {

struct FrameFigures;

// The F3 overlay: frame rate, position, facing and drawing statistics, and lines that game
// code adds by key (DebugOverlay::SetLine("chunk", "25 -50")), in the order first set.
class DebugOverlay {
  public:
    static bool visible();
    static void SetVisible(bool on);
    static void Toggle() { SetVisible(!visible()); }

    // How far below the top of the screen the overlay starts, in pixels: the game keeps it
    // clear of the controls along the top.
    static void SetTopInset(float pixels);
    static float topInset();

    static void SetLine(const std::string& key, const std::string& text);
    static void RemoveLine(const std::string& key);

    static std::vector<std::string> Lines(const FrameFigures& figures);
    // "+Z (yaw 0, pitch 0)": the nearest world axis on the ground and the angles in degrees.
    static std::string Facing(Vector3 forward);
    // The text, white on a dark panel, at the left of a screen this high, topInset() below its
    // top.
    static std::vector<Quad2D> TextQuads(const std::vector<std::string>& lines, int screenHeight,
                                         float scale = 2.0f);
    static void Reset();
};

}  // namespace by
