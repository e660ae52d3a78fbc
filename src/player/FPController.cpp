#include "player/FPController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/MyInput.h"
#include "player/TouchArea.h"
#include "world/BlockLookup.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"
#include "world/PlayFocus.h"

namespace by {

namespace {

bool Running() {
    return GlobalVars::gamestate == GlobalVars::GAME_RUNNING;
}

}  // namespace

void FPController::Start() {
    fly_mode = false;
    m_CharacterController = gameObject().GetComponent<CharacterController>();
    m_Camera = Camera::main();
    m_CharacterTargetRot = transform().localRotation();
    if (m_Camera) m_CameraTargetRot = m_Camera->transform().localRotation();
    float lift = GameCore::instance ? static_cast<float>(GameCore::instance->chunk_y_size) : 0.0f;
    v_shifty = {0.0f, lift, 0.0f};
}

void FPController::Update() {
    if (!Running()) return;
    if (transform().position().y < kFallLimit)
        transform().SetPosition(transform().position() + v_shifty);
    if (PlayFocus::playing) LookRotation(transform(), m_Camera ? &m_Camera->transform() : nullptr);
    if (fly_mode || !m_CharacterController) return;
    bool grounded = m_CharacterController->isGrounded();
    if (!m_PreviouslyGrounded && grounded) {
        m_Jumping = false;
        m_MoveDir.y = 0.0f;
    }
    // Walked off an edge: fall from rest, not from the stick-to-ground speed.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0.0f;
    m_PreviouslyGrounded = grounded;
}

void FPController::LookRotation(Transform& character, Transform* camera) {
    if (!TouchArea::instance) return;
    Vector2 delta = TouchArea::instance->LookDelta();
    // The drag turns by its distance each frame, the stick by its rate over the frame's time.
    float yaw =
        delta.x * XSensitivity + Input::GetAxis("LookX") * stick_yaw_speed * Time::deltaTime;
    float pitch =
        delta.y * YSensitivity + Input::GetAxis("LookY") * stick_pitch_speed * Time::deltaTime;
    m_CharacterTargetRot = m_CharacterTargetRot * Quaternion::Euler(0.0f, yaw, 0.0f);
    m_CameraTargetRot = m_CameraTargetRot * Quaternion::Euler(-pitch, 0.0f, 0.0f);
    if (clampVerticalRotation) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    if (smooth) {
        float t = smoothTime * Time::deltaTime;
        character.SetLocalRotation(
            Quaternion::Slerp(character.localRotation(), m_CharacterTargetRot.normalized(), t));
        if (camera)
            camera->SetLocalRotation(
                Quaternion::Slerp(camera->localRotation(), m_CameraTargetRot.normalized(), t));
    } else {
        character.SetLocalRotation(m_CharacterTargetRot);
        if (camera) camera->SetLocalRotation(m_CameraTargetRot);
    }
}

Quaternion FPController::ClampRotationAroundXAxis(Quaternion q) const {
    float angle;
    if (q.w == 0.0f) {
        // Turned by exactly half a circle: x / w would give infinities and y, z not-a-number.
        angle = q.x >= 0.0f ? 180.0f : -180.0f;
    } else {
        q.x /= q.w;
        q.y /= q.w;
        q.z /= q.w;
        angle = 114.59156f * std::atan(q.x);
    }
    q.w = 1.0f;
    if (angle < MinimumX) angle = MinimumX;
    if (angle > MaximumX) angle = MaximumX;
    q.x = std::tan(0.008726646f * angle);
    return q;
}

void FPController::FlyMode(bool flymode) {
    fly_mode = flymode;
}

void FPController::GetInput(float& speed) {
    speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
    if (fly_mode) {
        // A scene that sets no fly speed flies as fast as it walks.
        if (m_FlySpeed > 0.0f) speed = m_FlySpeed;
        if (MyInput::sprint) speed *= m_FlySprintFactor;
    } else if (MyInput::sprint && m_SprintSpeed > 0.0f) {
        speed = m_SprintSpeed;
    }
    m_Input = {MyInput::my_steering_h, MyInput::my_steering_up_down, MyInput::my_steering_v};
    m_InputAmount = std::min(1.0f, std::hypot(m_Input.x, m_Input.z));
    if (m_Input.sqrMagnitude() > 1.0f) m_Input.Normalize();
}

void FPController::FixedUpdate() {
    if (!Running() || !m_CharacterController) return;
    if (!fly_mode && !m_Jump) m_Jump = MyInput::jump || MyInput::jump_pressed;
    MyInput::jump_pressed = false;
    float speed = 0.0f;
    GetInput(speed);
    m_Swimming = !fly_mode && WaterAtPoint(transform().position());
    if (fly_mode)
        Fly(speed);
    else if (m_Swimming)
        Swim(speed);
    else
        Walk(speed);
    m_CollisionFlags = m_CharacterController->Move(m_MoveDir * Time::fixedDeltaTime);
}

void FPController::Walk(float speed) {
    Vector3 wish = transform().forward() * m_Input.z + transform().right() * m_Input.x;
    RaycastHit hit;
    Vector3 ground;  // zero without ground below: nothing to follow
    if (Physics::SphereCast(transform().position(), m_CharacterController->radius, Vector3::down(),
                            hit, m_CharacterController->height * 0.5f, false))
        ground = hit.normal;
    // Any slope, any number of controls held: a key's intent goes at the full speed, a stick's
    // at the part of it that the stick is tilted.
    wish = Vector3::ProjectOnPlane(wish, ground).normalized() * m_InputAmount;
    m_MoveDir.x = wish.x * speed;
    m_MoveDir.z = wish.z * speed;
    if (m_CharacterController->isGrounded()) {
        m_MoveDir.y = -m_StickToGroundForce;
        if (m_Jump) {
            m_Jump = false;
            m_Jumping = true;
            m_MoveDir.y = m_JumpSpeed;
        }
    } else {
        m_MoveDir += Physics::gravity * m_GravityMultiplier * Time::fixedDeltaTime;
        // A press in the air is dropped, not kept for the landing.
        m_Jump = false;
    }
}

void FPController::Swim(float speed) {
    Vector3 wish = transform().forward() * m_Input.z + transform().right() * m_Input.x;
    wish = Vector3::ProjectOnPlane(wish, Vector3::up()).normalized() * m_InputAmount;
    m_MoveDir.x = wish.x * speed * m_SwimSpeedFactor;
    m_MoveDir.z = wish.z * speed * m_SwimSpeedFactor;
    bool up = MyInput::jump || m_Jump;
    float step = m_SwimAcceleration * Time::fixedDeltaTime;
    m_MoveDir.y = Mathf::MoveTowards(m_MoveDir.y, up ? m_SwimUpSpeed : -m_SinkSpeed, step);
    // Against a bank with the surface near: a kick up and out, as a jump from the ground.
    bool atBank = (m_CollisionFlags & CollisionFlags::Sides) != CollisionFlags::None;
    if (up && atBank && !WaterAtPoint(transform().position() + Vector3::up()))
        m_MoveDir.y = m_JumpSpeed;
    m_Jump = false;
    m_Jumping = false;
}

void FPController::Fly(float speed) {
    // The body only yaws, so forward flight stays level whatever the camera's pitch.
    m_MoveDir = (transform().forward() * m_Input.z + transform().right() * m_Input.x +
                 transform().up() * m_Input.y) *
                speed;
}

void FPController::OnControllerColliderHit(const ControllerColliderHit& hit) {
    Rigidbody* body = hit.rigidbody;
    if (m_CollisionFlags == CollisionFlags::Below) return;
    if (!body || body->isKinematic) return;
    body->AddForceAtPosition(m_CharacterController->velocity() * 0.1f, hit.point,
                             ForceMode::Impulse);
}

}  // namespace by
