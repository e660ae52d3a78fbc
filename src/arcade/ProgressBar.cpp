/*
 * Moves the fill's right anchor to val and starts or stops the alarm only when its playing state
 * disagrees with the threshold.
 */
#include "arcade/ProgressBar.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"

namespace by {

void ProgressBar::Update() {
    if (rt) rt->SetAnchorMax({val, 1.0f});
    excess = excessRt && val >= excessRt->anchorMin().x;
    if (!alarmSound) return;
    if (excess && !alarmSound->isPlaying()) alarmSound->Play();
    if (!excess && alarmSound->isPlaying()) alarmSound->Stop();
}

}  // namespace by
