/*
 * Keeps the button's picture, the stored "musicOff" and the source's volume in step by sending
 * each change through UpdateState.
 */
#include "shell/MusicToggle.h"

#include "platform/app/Prefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace by {

void MusicToggle::Start() {
    musicSource = gameObject().GetComponent<AudioSource>();
    image = gameObject().GetComponent<Image>();
    // Must come before UpdateState, which may set the source to 0; read afterwards, that 0 would
    // become the volume given back on unmuting.
    if (musicSource) volume = musicSource->volume;
    // A stored 0 leaves the scene's choice.
    if (Prefs::HasKey("musicOff") && Prefs::GetInt("musicOff") != 0) is_pressed = true;
    UpdateState(is_pressed);
}

void MusicToggle::UpdateState(bool engaged) {
    if (image) image->texture = engaged ? image_pressed : image_released;
    Prefs::SetInt("musicOff", engaged ? 1 : 0);
    if (musicSource) musicSource->volume = engaged ? 0.0f : volume;
}

void MusicToggle::OnPointerDown(PointerEventData& /*eventData*/) {
    is_pressed = !is_pressed;
    UpdateState(is_pressed);
}

}  // namespace by
