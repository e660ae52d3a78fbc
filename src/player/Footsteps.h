#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace by {

class CharacterController;
class FPController;

// The player's own sounds, from what the first-person controller does: footsteps of the
// block underfoot at a pace that follows the walking speed (none while standing, in the air
// or flying), a jump, a landing that is louder the harder it is, and a splash on entering
// water.
class Footsteps : public Component {
  public:
    float strideLength = 1.6f;  // metres walked from one footstep to the next
    float minStepSpeed = 0.6f;  // slower than this is standing
    float stepVolume = 0.45f;
    float jumpVolume = 0.5f;
    float landVolume = 0.7f;
    float minLandSpeed = 2.5f;    // falling slower than this onto the ground makes no sound
    float hardLandSpeed = 12.0f;  // at this falling speed a landing sounds at full volume
    float splashVolume = 0.8f;
    float splashPause = 0.5f;  // seconds out of the water before it splashes again

    void Start() override;
    void Update() override;

    // Where the soles are: the bottom of the controller's capsule.
    Vector3 FeetPosition() const;

  private:
    void Steps(bool grounded, float speed);
    void JumpAndLand(bool grounded);
    void Splash();
    void PlayAtFeet(const std::string& clip, float volume);

    FPController* fp_ = nullptr;
    CharacterController* controller_ = nullptr;
    float walked_ = 0.0f;  // since the last footstep
    bool wasGrounded_ = true;
    bool wasJumping_ = false;
    float fallSpeed_ = 0.0f;  // the fastest downward speed of this time in the air
    bool wasInWater_ = false;
    float outOfWater_ = 0.0f;
};

}  // namespace by
