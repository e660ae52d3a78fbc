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
        0.0f;  // +1 right, -1 left (the on-screen arrows times side_modifier)
    static inline float my_steering_up_down = 0.0f;  // +1 up, -1 down (fly mode)
    static inline bool jump = false;                 // a jump control is held
    // A jump control went down since the controller last looked: a tap shorter than a frame,
    // or one in a frame without a physics step, still jumps.
    static inline bool jump_pressed = false;
    // Faster on foot and in the air: the sprint control held, or forward tapped twice
    // quickly and still held (the way to sprint on a touch screen).
    static inline bool sprint = false;
    static constexpr float kDoubleTapSeconds = 0.3f;
    static inline const RunStateReset runStateReset{"MyInput", [] {
                                                        instance = nullptr;
                                                        my_steering_v = my_steering_h =
                                                            my_steering_up_down = 0.0f;
                                                        jump = jump_pressed = false;
                                                        sprint = false;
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
    void UpdateSprint(bool forwardHeld, bool forwardPressed);

    double last_forward_press_ = -1.0;  // unscaled time; below 0 for none yet
    bool forward_sprint_ = false;
};

}  // namespace by
