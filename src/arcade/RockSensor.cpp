/*
 * Groups rocks pushed over the edge into one score: entries raise a count and retag the rock, and
 * the first exit pays out and resets it.
 */
#include "arcade/RockSensor.h"

#include <string>

#include "arcade/DisplayBonus.h"
#include "arcade/Exec.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "world/GlobalVars.h"

namespace by {

void RockSensor::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (!go.CompareTag("Rock")) return;
    // The new tag keeps a rock that enters again from being counted twice.
    go.SetTag("Untagged");
    ++count;
}

void RockSensor::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Untagged") || count <= 0) return;
    AudioClipPtr sound;
    if (count == 1) {
        GlobalVars::score += 1;
        sound = sndScore;
    } else {
        DisplayBonus::display = true;
        DisplayBonus::msg = "bonus x" + std::to_string(count);
        // Three rocks give 9 points; the later exits of the other two find count at 0.
        GlobalVars::score += count * count;
        sound = sndBonus;
    }
    PlaySound(sound);
    count = 0;
}

void RockSensor::PlaySound(const AudioClipPtr& clip) {
    if (!clip) return;
    Vector3 at = Exec::audioListener ? Exec::audioListener->transform().position() : Vector3();
    AudioSource::PlayClipAtPoint(clip, at);
}

}  // namespace by
