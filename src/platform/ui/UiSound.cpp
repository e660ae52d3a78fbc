/*
 * Plays the shared click clip at the volume currently set.
 */
#include "platform/ui/UiSound.h"

#include "platform/audio/AudioSource.h"

namespace by {

void UiSound::PlayClickSound() {
    AudioSource::PlayClip2D(click, volume);
}

}  // namespace by
