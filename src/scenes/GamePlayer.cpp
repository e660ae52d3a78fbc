#include "scenes/GamePlayer.h"

#include <algorithm>

#include "platform/app/Prefs.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "player/FPController.h"
#include "player/Footsteps.h"
#include "player/MouseCapture.h"
#include "scenes/WorldSettings.h"

namespace by {

namespace {

constexpr const char* kFlySpeedKey = "fly_speed";

constexpr Vector3 kPlayerStart{world_settings::start_x, world_settings::start_y,
                               world_settings::start_z};

// A body that fits through one-block-wide, two-block-high openings; the object's origin is
// the capsule's centre, so the feet are half the height below it.
constexpr float kCapsuleRadius = 0.3f;
constexpr float kCapsuleHeight = 1.8f;
// Eyes 1.6 above the feet, like a person's among metre-sized blocks.
constexpr float kEyeAboveCentre = 0.7f;

void SetCapsule(CharacterController& capsule) {
    capsule.radius = kCapsuleRadius;
    capsule.height = kCapsuleHeight;
    capsule.center = Vector3::zero();
    // A whole block is a wall to walk against and a step to jump onto; and a jump against two
    // blocks must not catch the top edge and climb on from there.
    capsule.stepOffset = 0.1f;
    capsule.slopeLimit = 45.0f;
    capsule.skinWidth = 0.05f;
}

void SetMovement(FPController& fp) {
    fp.m_IsWalking = false;
    fp.m_WalkSpeed = world_settings::walk_speed;
    fp.m_RunSpeed = world_settings::run_speed;
    fp.m_SprintSpeed = world_settings::sprint_speed;
    // Stored in whole blocks a second.
    fp.m_FlySpeed = std::clamp(static_cast<float>(Prefs::GetInt(
                                   kFlySpeedKey, static_cast<int>(world_settings::fly_speed))),
                               world_settings::fly_speed_min, world_settings::fly_speed_max);
    fp.m_FlySprintFactor = world_settings::fly_sprint_factor;
    fp.m_SwimSpeedFactor = world_settings::swim_speed_factor;
    fp.m_SwimUpSpeed = world_settings::swim_up_speed;
    fp.m_SinkSpeed = world_settings::sink_speed;
    fp.m_JumpSpeed = world_settings::jump_speed;
    fp.m_GravityMultiplier = world_settings::gravity_multiplier;
    fp.m_StickToGroundForce = world_settings::stick_to_ground_force;
    // A swipe across half a phone screen (about 1200 pixels) turns the view right round.
    fp.XSensitivity = 0.15f;
    fp.YSensitivity = 0.15f;
    fp.smooth = false;
}

GameObject* BuildEye(Transform& body, Color sky) {
    GameObject* eye = GameObject::Create("Main Camera", &body);
    eye->SetTag("MainCamera");
    eye->transform().SetLocalPosition({0.0f, kEyeAboveCentre, 0.0f});
    eye->transform().SetLocalEulerAngles({15.0f, 0.0f, 0.0f});  // a look over the land
    Camera* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 65.0f;
    camera->farClipPlane = 200.0f;
    camera->backgroundColor = sky;
    eye->AddComponent<AudioListener>();
    return eye;
}

}  // namespace

GameObject* BuildPlayer(Color sky) {
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform().SetPosition(kPlayerStart);
    SetCapsule(*player->AddComponent<CharacterController>());
    // Ahead of the controller: the mouse's motion of a frame turns the view in that frame.
    auto* mouse = player->AddComponent<MouseCapture>();
    // Mouse counts come finer and faster than finger pixels.
    mouse->mouse_scale = 0.6f;
    SetMovement(*player->AddComponent<FPController>());
    player->AddComponent<Footsteps>();
    BuildEye(player->transform(), sky);
    return player;
}

}  // namespace by
