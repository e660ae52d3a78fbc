#pragma once
#include "platform/core/Component.h"

namespace by {

class AudioSource;
class RectTransform;

// A gauge filled from the left to val, with an alarm that loops while the fill is at or
// past the threshold marker.
class ProgressBar : public Component {
  public:
    float val = 0.0f;
    RectTransform* rt = nullptr;        // the fill
    RectTransform* excessRt = nullptr;  // its left anchor marks the threshold
    bool excess = false;
    AudioSource* alarmSound = nullptr;

    void Update() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
