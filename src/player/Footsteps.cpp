#include "player/Footsteps.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "player/FPController.h"
#include "world/BlockLookup.h"
#include "world/BlockSounds.h"
#include "world/GameCore.h"

namespace by {

namespace {

// Just below the soles, to find the block stood on, and just above them, to tell whether
// they are in water.
constexpr float kBelowFeet = 0.08f;
constexpr float kAboveFeet = 0.1f;

bool IsWater(uint8_t id) {
    GameCore* core = GameCore::instance;
    return id != 0 && core && id < core->block_names.size() && core->block_names[id] == "water";
}

}  // namespace

void Footsteps::PlayAtFeet(const std::string& clip, float volume) {
    AudioSource* s = AudioSource::PlayClipAtPoint(BlockSounds::Clip(clip), FeetPosition(), volume);
    if (s) s->minDistance = BlockSounds::kFullVolumeDistance;
}

void Footsteps::Start() {
    fp_ = gameObject().GetComponent<FPController>();
    controller_ = gameObject().GetComponent<CharacterController>();
    // The first step after setting off comes soon, not a whole stride later.
    walked_ = strideLength * 0.6f;
    outOfWater_ = splashPause;
}

Vector3 Footsteps::FeetPosition() const {
    Vector3 p = transform().position();
    if (controller_) p += controller_->center - Vector3::up() * (controller_->height * 0.5f);
    return p;
}

void Footsteps::Update() {
    if (!fp_ || !controller_ || Time::deltaTime <= 0.0f) return;
    bool flying = fp_->fly_mode;
    bool grounded = controller_->isGrounded() && !flying;
    Vector3 v = controller_->velocity();
    if (!grounded) fallSpeed_ = std::max(fallSpeed_, -v.y);
    if (!flying) JumpAndLand(grounded);
    Steps(grounded, std::hypot(v.x, v.z));
    Splash();
    wasGrounded_ = grounded;
    wasJumping_ = fp_->m_Jumping;
    if (grounded) fallSpeed_ = 0.0f;
}

void Footsteps::Steps(bool grounded, float speed) {
    if (!grounded || speed < minStepSpeed) {
        walked_ = strideLength * 0.6f;
        return;
    }
    walked_ += speed * Time::deltaTime;
    if (walked_ < strideLength) return;
    walked_ -= strideLength;
    Vector3 feet = FeetPosition();
    uint8_t under = BlockAtPoint(feet - Vector3::up() * kBelowFeet);
    // Nothing underfoot but the controller stands: the edge of a block, or an object.
    BlockFamily family = under ? BlockSounds::FamilyOf(under) : BlockFamily::Stone;
    BlockSounds::PlayStep(family, feet, stepVolume);
}

void Footsteps::JumpAndLand(bool grounded) {
    if (fp_->m_Jumping && !wasJumping_) PlayAtFeet("sounds/jump.ogg", jumpVolume);
    if (grounded && !wasGrounded_ && fallSpeed_ >= minLandSpeed) {
        float hard =
            std::clamp((fallSpeed_ - minLandSpeed) / (hardLandSpeed - minLandSpeed), 0.0f, 1.0f);
        PlayAtFeet("sounds/land.ogg", landVolume * (0.4f + 0.6f * hard));
        // The landing is the step; the next one comes a stride on.
        walked_ = 0.0f;
    }
}

void Footsteps::Splash() {
    bool inWater = IsWater(BlockAtPoint(FeetPosition() + Vector3::up() * kAboveFeet));
    if (inWater && !wasInWater_ && outOfWater_ >= splashPause)
        PlayAtFeet("sounds/splash.ogg", splashVolume);
    outOfWater_ = inWater ? 0.0f : outOfWater_ + Time::deltaTime;
    wasInWater_ = inWater;
}

}  // namespace by
