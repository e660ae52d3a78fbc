#include "player/MyInput.h"

#include <cmath>

#include "platform/app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "player/FPController.h"
#include "player/SteeringButton.h"
#include "player/SteeringButtonToggleText.h"
#include "world/GlobalVars.h"
#include "world/PlayFocus.h"

namespace by {

namespace {

bool Pressed(const SteeringButton* b) {
    return b && b->PressedThisFrame();
}

void Show(SteeringButton* b, bool shown) {
    if (b) b->gameObject().SetActive(shown);
}

// A stick tilted further than the buttons and keys push takes over that direction.
float Stronger(float held, float stick) {
    return std::fabs(stick) > std::fabs(held) ? stick : held;
}

}  // namespace

void MyInput::Awake() {
    instance = this;
    RegisterMessage("OnSettingsReset", [this] { RestoreDefaultSide(); });
}

void MyInput::RestoreDefaultSide() {
    SetSide(1);
}

void MyInput::SetSide(int side) {
    if (side_modifier == (side < 0 ? -1 : 1)) return;
    SwitchSteeringSides();
    if (switch_steering_button)
        if (auto* toggle = switch_steering_button->GetComponent<SteeringButtonToggleText>())
            toggle->Swap();
}

void MyInput::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MyInput::Start() {
    my_steering_h = 0.0f;
    my_steering_v = 0.0f;
    ShowModeButtons();
    if (Prefs::HasKey(kSideSteeringKey)) {
        side_modifier = Prefs::GetInt(kSideSteeringKey);
        if (side_modifier == -1) {
            SwitchSteeringSides();
            if (switch_steering_button) {
                auto* toggle = switch_steering_button->GetComponent<SteeringButtonToggleText>();
                if (toggle) toggle->Swap();
            }
        }
    } else {
        side_modifier = 1;
    }
}

void MyInput::Update() {
    float h = 0.0f;
    float v = 0.0f;
    float upDown = 0.0f;
    // Later lines win: left over right, forward over backward, down over up, keys over
    // buttons.
    if (Pressed(b_right)) h = 1.0f;
    if (Pressed(b_left)) h = -1.0f;
    if (Pressed(b_backward)) v = -1.0f;
    if (Pressed(b_forward)) v = 1.0f;
    if (Pressed(b_up)) upDown = 1.0f;
    if (Pressed(b_down)) upDown = -1.0f;
    jump = Pressed(b_jump);
    if (b_jump && b_jump->pressed_frame == Time::frameCount) jump_pressed = true;

    if (Input::GetButton("Jump")) jump = true;
    if (Input::GetButtonDown("Jump")) jump = jump_pressed = true;
    // The mirror moves the on-screen arrows only: the keys keep their sides.
    h *= static_cast<float>(side_modifier);
    if (Input::GetKey(KeyCode::W)) v = 1.0f;
    if (Input::GetKey(KeyCode::S)) v = -1.0f;
    if (Input::GetKey(KeyCode::D)) h = 1.0f;
    if (Input::GetKey(KeyCode::A)) h = -1.0f;
    if (Input::GetButton("FlyUp")) upDown = 1.0f;
    if (Input::GetButton("FlyDown")) upDown = -1.0f;
    // The pad's fly button does what the on-screen one does; it works only where that one
    // is shown, in the running world.
    if (Input::GetButtonDown("Fly") && GlobalVars::gamestate == GlobalVars::GAME_RUNNING &&
        PlayFocus::playing)
        ToogleFlyMode();

    bool forwardPressed = (b_forward && b_forward->pressed_frame == Time::frameCount) ||
                          Input::GetKeyDown(KeyCode::W);
    UpdateSprint(v > 0.0f, forwardPressed);
    if (!PlayFocus::playing) {
        // Behind a panel: nothing held reaches the player, and no press waits for later.
        jump = jump_pressed = sprint = false;
        my_steering_h = my_steering_v = my_steering_up_down = 0.0f;
        return;
    }
    // A stick in the hand keeps its sides too.
    Vector2 stick = Input::leftStick();
    my_steering_h = Stronger(h, stick.x);
    my_steering_v = Stronger(v, stick.y);
    my_steering_up_down = upDown;
}

void MyInput::UpdateSprint(bool forwardHeld, bool forwardPressed) {
    if (forwardPressed) {
        double now = Time::unscaledTime;
        if (last_forward_press_ >= 0.0 && now - last_forward_press_ <= kDoubleTapSeconds)
            forward_sprint_ = true;
        last_forward_press_ = now;
    }
    if (!forwardHeld) forward_sprint_ = false;
    sprint = Input::GetButton("Sprint") || forward_sprint_;
}

void MyInput::ToogleFlyMode() {
    fly_mode = !fly_mode;
    ShowModeButtons();
    if (FPController* controller = FindObjectOfType<FPController>()) controller->FlyMode(fly_mode);
}

void MyInput::SwitchSteeringSides() {
    if (!b_left) return;
    Transform* panel = b_left->transform().parent();
    if (!panel) return;
    if (panel->localScale().x == 1.0f) {
        panel->SetLocalScale({-1.0f, 1.0f, 1.0f});
        side_modifier = -1;
    } else {
        panel->SetLocalScale({1.0f, 1.0f, 1.0f});
        side_modifier = 1;
    }
}

void MyInput::OnApplicationQuit() {
    Prefs::SetInt(kSideSteeringKey, side_modifier);
    Prefs::Save();
}

void MyInput::ShowModeButtons() {
    Show(b_jump, !fly_mode);
    Show(b_up, fly_mode);
    Show(b_down, fly_mode);
}

}  // namespace by
