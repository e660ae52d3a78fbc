#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace by {

// The trigger along the platform's edge. A rock that enters stops counting as on the
// platform; when the first of the rocks that went in together leaves, they score together:
// 1 point for one, n x n and a bonus message for n.
class RockSensor : public Component {
  public:
    int count = 0;
    AudioClipPtr sndScore;
    AudioClipPtr sndBonus;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // Once, at the audio listener; nothing for an empty sound.
    static void PlaySound(const AudioClipPtr& clip);

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
