#pragma once
#include "platform/app/RunState.h"
#include "platform/core/Component.h"

namespace by {

class SteeringButton;
class SteeringWheel;

// The on-screen driving controls turned into steering h and throttle v that ramp: a held
// button moves its value toward +-1 at sensitivity per second, a released one lets it
// return to 0 at goBackRate per second. Runs in the late hook, so the bulldozer drives by
// them in the next frame.
class ArcadeInput : public Component {
  public:
    static inline ArcadeInput* instance = nullptr;
    static inline const RunStateReset runStateReset{"ArcadeInput", [] { instance = nullptr; }};

    bool use_buttons = true;
    // Steering by the wheel instead of the left and right buttons (when use_buttons is off).
    // The forward and reverse buttons still give the throttle: the wheel alone cannot drive.
    bool use_wheel = false;
    SteeringButton* btn_left = nullptr;
    SteeringButton* btn_right = nullptr;
    SteeringButton* btn_up = nullptr;
    SteeringButton* btn_down = nullptr;
    SteeringWheel* wheel = nullptr;
    float v = 0.0f;
    float h = 0.0f;
    float sensitivity = 10.0f;
    float goBackRate = 1.0f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // One frame of a ramped value: toward +1 while plus is held (plus wins), toward -1 while
    // minus is held, back toward 0 otherwise.
    float Ramp(float value, bool plus, bool minus, float dt) const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
