#pragma once

namespace by {

// The back key (Escape, a pad's Start) goes to one receiver a frame: the first that takes
// it. A popup opened by this frame's press does not also close on it, and a popup that
// closes on it does not let the screen behind open another.
class EscapeKey {
  public:
    // Whether the back key went down this frame and nobody took it yet; taking it.
    static bool Take();
    // The same without taking it.
    static bool Pending();
};

}  // namespace by
