/*
 * Polls the display keys at two points of the frame; F12 also needs a renderer, so a null render_
 * turns that key into a no-op.
 */
#include "platform/host/DisplayKeys.h"

#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/RenderSystem.h"

namespace by {

void DisplayKeys::AfterLateUpdate() {
    if (Input::GetKeyDown(KeyCode::F3)) DebugOverlay::Toggle();
    if (Input::GetKeyDown(KeyCode::F11)) Screen::fullScreen = !Screen::fullScreen;
}

void DisplayKeys::EndFrame() {
    if (render_ && Input::GetKeyDown(KeyCode::F12)) render_->SaveNumberedScreenshot();
}

}  // namespace by
