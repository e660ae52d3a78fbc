#include "player/MyInput.h"

#include <cmath>

#include "platform/app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "player/FPController.h"
#include "player/SteeringButton.h"
#include "player/SteeringButtonToggleText.h"
#include "world/GlobalVars.h"

namespace by {

namespace {

bool Pressed(const SteeringButton* b) {
    return b && b->is_pressed;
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

    if (Input::GetButton("Jump")) jump = true;
    if (Input::GetKey(KeyCode::W)) v = 1.0f;
    if (Input::GetKey(KeyCode::S)) v = -1.0f;
    if (Input::GetKey(KeyCode::D)) h = 1.0f;
    if (Input::GetKey(KeyCode::A)) h = -1.0f;
    if (Input::GetButton("FlyUp")) upDown = 1.0f;
    if (Input::GetButton("FlyDown")) upDown = -1.0f;
    // The pad's fly button does what the on-screen one does; it works only where that one
    // is shown, in the running world.
    if (Input::GetButtonDown("Fly") && GlobalVars::gamestate == GlobalVars::GAME_RUNNING)
        ToogleFlyMode();

    // Mirroring moves the on-screen arrows; a stick in the hand keeps its sides.
    Vector2 stick = Input::leftStick();
    my_steering_h = Stronger(h * static_cast<float>(side_modifier), stick.x);
    my_steering_v = Stronger(v, stick.y);
    my_steering_up_down = upDown;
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
