#pragma once

namespace by {

// Says when a frame's draws so far are to be handed to the driver (glFlush) while the rest are
// still being sent. Mesa's software renderer only starts filling the picture with the draws it
// was handed, so without this its threads wait idle while the game's thread sends a heavy
// view's triangles, then fill them all while the game's thread waits.
class DrawHandOver {
  public:
    // Hand over once at least `every` triangles were sent since the last hand-over, counting
    // from `sentBefore` (the frame's triangles sent before these draws); 0 or less never.
    explicit DrawHandOver(long every, long sentBefore = 0) : every_(every), handed_(sentBefore) {}
    // After a draw, with the frame's triangles sent so far: whether to hand over now.
    bool After(long sentSoFar) {
        if (every_ <= 0 || sentSoFar - handed_ < every_) return false;
        handed_ = sentSoFar;
        return true;
    }

  private:
    long every_;
    long handed_;
};

}  // namespace by
