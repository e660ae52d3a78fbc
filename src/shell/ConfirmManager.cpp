#include "shell/ConfirmManager.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "shell/EscapeKey.h"

namespace by {

void ConfirmManager::Awake() {
    // Stopped from the first frame on, before any other hook of the game behind it runs.
    Time::timeScale = 0.0f;
}

void ConfirmManager::Start() {
    Time::timeScale = 0.0f;
}

void ConfirmManager::Update() {
    if (EscapeKey::Take()) Cancel();
}

void ConfirmManager::Confirm() {
    Close();
}

void ConfirmManager::Cancel() {
    Close();
}

void ConfirmManager::Close() {
    if (closed_) return;
    closed_ = true;
    Time::timeScale = 1.0f;
    Destroy(&gameObject());
}

}  // namespace by
