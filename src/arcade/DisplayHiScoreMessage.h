#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace by {

// "New record!" the moment the score passes the stored best, once per canvas; never in a
// game without a record to beat.
class DisplayHiScoreMessage : public Component {
  public:
    bool reached = false;
    AudioClipPtr sndHiScore;

    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
