#pragma once
#include "platform/app/RunState.h"
#include "platform/core/Component.h"

namespace by {

class GameObject;
class SteeringButton;

// Merges the on-screen hold buttons, the keyboard and a gamepad (its left stick, tilted part
// way for part speed, and its jump, fly and fly up / down buttons) into one input state once
// per frame, which the player controller reads on its physics steps. Also switches the
// buttons between walking and flying and mirrors the steering panel, remembering the mirror
// across runs.
class MyInput : public Component {
  public:
    static inline MyInput* instance = nullptr;
    // The merged state; it outlives the scene and is rewritten every frame.
    static inline float my_steering_v = 0.0f;  // +1 forward, -1 backward
    static inline float my_steering_h =
        0.0f;  // +1 right, -1 left, times side_modifier (not the stick)
    static inline float my_steering_up_down = 0.0f;  // +1 up, -1 down (fly mode)
    static inline bool jump = false;                 // a jump control is held
    static inline const RunStateReset runStateReset{"MyInput", [] {
                                                        instance = nullptr;
                                                        my_steering_v = my_steering_h =
                                                            my_steering_up_down = 0.0f;
                                                        jump = false;
                                                    }};

    SteeringButton* b_left = nullptr;
    SteeringButton* b_right = nullptr;
    SteeringButton* b_forward = nullptr;
    SteeringButton* b_backward = nullptr;
    SteeringButton* b_jump = nullptr;
    SteeringButton* b_up = nullptr;
    SteeringButton* b_down = nullptr;
    bool fly_mode = false;
    int side_modifier = 1;
    GameObject* switch_steering_button = nullptr;  // carries a SteeringButtonToggleText

    void Awake() override;
    // After the stored settings were deleted: the arrows back on their usual side, so the
    // side written at quit is the default one.
    void RestoreDefaultSide();
    // 1 the arrows on the left, -1 on the right; the switch's caption follows.
    void SetSide(int side);
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void ToogleFlyMode();
    void SwitchSteeringSides();

    static constexpr const char* kSideSteeringKey = "side_steering";

  private:
    void ShowModeButtons();
};

}  // namespace by
