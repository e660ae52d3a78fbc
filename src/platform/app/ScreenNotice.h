#pragma once
#include <cstdint>
#include <string>

namespace by {

// The last line the player should read on screen: what a failed write of theirs ran into
// ("settings write error: ...: No space left on device"), or a result they asked for
// ("screenshot saved: ..."). Any layer may tell it; the renderer shows it for a few seconds.
class ScreenNotice {
  public:
    static void Show(const std::string& text);
    static const std::string& text();
    // Grows with each Show, so a repeated text shows again.
    static uint64_t serial();
};

}  // namespace by
