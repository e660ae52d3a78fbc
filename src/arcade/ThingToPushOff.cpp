#include "arcade/ThingToPushOff.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace by {

void ThingToPushOff::Update() {
    if (transform().position().y < kRemoveBelow) Destroy(&gameObject());
}

void ThingToPushOff::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !collision.collider->gameObject().CompareTag("Ground")) return;
    if (!impact || impact == clip) return;
    // Heard alike anywhere on the platform from the camera behind the bulldozer, and fading
    // for the rocks that land far away.
    if (AudioSource* thud = AudioSource::PlayClipAtPoint(impact, transform().position()))
        thud->minDistance = kHeardFullWithin;
}

}  // namespace by
