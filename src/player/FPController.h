#pragma once
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CollisionFlags.h"

namespace by {

class Camera;
class CharacterController;
struct ControllerColliderHit;

// The first-person player: turns the body and the camera by the look area's drag (and a
// gamepad's right stick), walks with
// ground snapping, jumps and falls under gravity, or flies freely without gravity. All intent
// comes from the shared input state; nothing happens while the world is not running.
class FPController : public Component {
  public:
    bool m_IsWalking = false;
    float m_WalkSpeed = 0.0f;  // units per second
    float m_RunSpeed = 0.0f;
    float m_SprintSpeed = 0.0f;  // on foot while sprinting
    float m_FlySpeed = 0.0f;     // flying; sprinting multiplies it
    float m_FlySprintFactor = 1.0f;
    // In water (the body's middle under the surface): slower strokes, the jump control rises,
    // otherwise a slow sink; at a bank the jump control climbs out.
    float m_SwimSpeedFactor = 0.5f;
    float m_SwimUpSpeed = 3.0f;
    float m_SinkSpeed = 1.0f;
    float m_SwimAcceleration = 8.0f;  // units per second per second toward those speeds
    bool m_Swimming = false;
    float m_JumpSpeed = 0.0f;
    float m_StickToGroundForce = 0.0f;
    float m_GravityMultiplier = 0.0f;
    Camera* m_Camera = nullptr;
    // A jump waiting for the next physics step; leaving a car sets it too.
    bool m_Jump = false;
    Vector3 m_Input;  // x right, y up (flying), z forward
    // How far the walking intent goes, 0 to 1: keys and buttons all the way, a stick by its
    // tilt.
    float m_InputAmount = 0.0f;
    Vector3 m_MoveDir;  // velocity of the next move
    CharacterController* m_CharacterController = nullptr;
    CollisionFlags m_CollisionFlags = CollisionFlags::None;
    bool m_PreviouslyGrounded = false;
    bool m_Jumping = false;
    float XSensitivity = 2.0f;  // degrees per pixel of drag
    float YSensitivity = 2.0f;
    // A gamepad's right stick turns the view at these rates at full tilt, in degrees a
    // second, whatever the frame rate.
    float stick_yaw_speed = 180.0f;
    float stick_pitch_speed = 120.0f;
    bool clampVerticalRotation = true;
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;
    bool smooth = false;
    float smoothTime = 5.0f;
    // Saved with the world and restored on loading; the next frame turns to them.
    Quaternion m_CharacterTargetRot;
    Quaternion m_CameraTargetRot;
    Vector3 v_shifty;  // the lift after falling out of the world
    bool fly_mode = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

    void FlyMode(bool flymode);
    void LookRotation(Transform& character, Transform* camera);
    Quaternion ClampRotationAroundXAxis(Quaternion q) const;
    void GetInput(float& speed);

    // Below this height the player has left the world and is lifted back in.
    static constexpr float kFallLimit = -10.0f;

  private:
    void Walk(float speed);
    void Swim(float speed);
    void Fly(float speed);
};

}  // namespace by
