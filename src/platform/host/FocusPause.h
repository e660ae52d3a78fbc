#pragma once

#include "platform/core/Subsystem.h"

namespace by {

// While the window is away (another window has the focus, or it is minimised) the game
// stands still and its music drops to a murmur; on return both come back as they were, a
// popup's own slow-down included.
class FocusPause : public Subsystem {
  public:
    static constexpr float kDuckedMusic = 0.2f;  // part of the music's volume while away

    // After the window read its events, before anything of the frame moves.
    int priority() const override { return -150; }
    void BeginFrame() override;
    bool paused() const { return paused_; }

  private:
    bool paused_ = false;
    float timeScale_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace by
