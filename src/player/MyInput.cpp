#include "player/MyInput.h"

#include "platform/app/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "player/FPController.h"
#include "player/SteeringButton.h"
#include "player/SteeringButtonToggleText.h"

namespace by {

namespace {

bool Pressed(const SteeringButton* b) {
    return b && b->is_pressed;
}

void Show(SteeringButton* b, bool shown) {
    if (b) b->gameObject().SetActive(shown);
}

}  // namespace

void MyInput::Awake() {
    instance = this;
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

    if (Input::GetKey(KeyCode::Space)) jump = true;
    if (Input::GetKey(KeyCode::W)) v = 1.0f;
    if (Input::GetKey(KeyCode::S)) v = -1.0f;
    if (Input::GetKey(KeyCode::D)) h = 1.0f;
    if (Input::GetKey(KeyCode::A)) h = -1.0f;
    if (Input::GetKey(KeyCode::R)) upDown = 1.0f;
    if (Input::GetKey(KeyCode::F)) upDown = -1.0f;

    my_steering_h = h * static_cast<float>(side_modifier);
    my_steering_v = v;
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
