#include "arcade/Bulldozer.h"

#include "arcade/ArcadeInput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "world/GlobalVars.h"

namespace by {

void Bulldozer::Start() {
    if (!audioEngine) audioEngine = gameObject().GetComponent<AudioSource>();
}

void Bulldozer::Update() {
    switch (GlobalVars::gameState) {
        case GlobalVars::RUNNING:
            ReadInput();
            Movement(steerH, steerV);
            ApplyBounds();
            UpdateAudio(true);
            break;
        case GlobalVars::READY:
        case GlobalVars::GAMEOVER:
        case GlobalVars::CRASH:
            UpdateAudio(false);
            break;
        default:
            break;
    }
}

void Bulldozer::ReadInput() {
    float v = Input::GetAxis("Vertical"), h = Input::GetAxis("Horizontal");
    bool keys = v != 0.0f || h != 0.0f;
    if (keys) {
        steerV = v;
        steerH = h;
    }
    ArcadeInput* screen = ArcadeInput::instance;
    bool touched = screen && (screen->h != 0.0f || screen->v != 0.0f);
    if (touched) {
        steerH = screen->h;
        steerV = screen->v;
    }
    // Let go of everything and it stands: the last values on the way down to 0 are small but
    // not 0, and kept they would leave the bulldozer creeping and turning for ever.
    if (!keys && !touched) steerH = steerV = 0.0f;
}

void Bulldozer::Movement(float inputH, float inputV) {
    // A turn per frame, as the game was tuned: a slower frame rate turns more slowly.
    transform().Rotate({0.0f, Vrot * inputH, 0.0f}, Space::Self);
    transform().Translate(transform().forward() * (Vmax * inputV * Time::deltaTime), Space::World);
    speed = Mathf::Abs(Vmax * inputV);
}

void Bulldozer::ApplyBounds() {
    Vector3 p = transform().position();
    float x = Mathf::Clamp(p.x, -kBound, kBound), z = Mathf::Clamp(p.z, -kBound, kBound);
    if (x != p.x || z != p.z) transform().SetPosition({x, p.y, z});
}

void Bulldozer::UpdateAudio(bool is_enabled) {
    if (!audioEngine) return;
    if (is_enabled) {
        if (!audioEngine->isPlaying()) {
            audioEngine->Play();
        } else {
            float ratio = Vmax != 0.0f ? speed / Vmax : 0.0f;
            audioEngine->pitch = Mathf::Clamp(ratio, minPitch, maxPitch);
        }
    } else if (audioEngine->isPlaying()) {
        audioEngine->Stop();
    }
}

}  // namespace by
