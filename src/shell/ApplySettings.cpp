#include "shell/ApplySettings.h"

#include <cmath>
#include <optional>

#include "platform/app/CommandLine.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "player/FPController.h"
#include "player/MyInput.h"
#include "player/SteeringButtonToggleText.h"
#include "shell/GameSettings.h"
#include "ui/Options.h"
#include "world/ChunkManager.h"

namespace by {

namespace {
using S = GameSettings;

void ShowFrameRate(bool on) {
    Scene& scene = SceneManager::GetActiveScene();
    for (const char* name : {"fps", "fps_unit"})
        if (GameObject* label = scene.FindByName(name, true)) label->SetActive(on);
}
// The world title's two-way shadows switch reads "on" for hard and soft shadows alike.
void ShowShadowsOnTheSwitch(bool on) {
    auto* options = FindObjectOfType<Options>(true);
    if (!options || !options->button_lights) return;
    auto* toggle = options->button_lights->GetComponent<SteeringButtonToggleText>();
    if (toggle && toggle->is_pressed != on) toggle->Swap();
}

}  // namespace

void ApplySettings::Awake() {
    // The world's settings reset deleted the store: back to the defaults at once.
    RegisterMessage("OnSettingsReset", [this] { Apply(); });
}

void ApplySettings::Start() {
    Apply();
}

void ApplySettings::Update() {
    if (applied_ != S::version()) Apply();
}

void ApplySettings::Apply() {
    applied_ = S::version();
    AudioSettings::musicVolume = S::Get(S::kMusicVolume) / 100.0f;
    AudioSettings::effectsVolume = S::Get(S::kSoundVolume) / 100.0f;
    Screen::fullScreen = S::Get(S::kFullScreen) != 0;
    Screen::vSync = S::Get(S::kVsync) != 0;
    ShowFrameRate(S::Get(S::kFrameRateLabel) != 0);

    // Until the player chooses, the view is as each scene sets it (the levels' camera has its
    // own angle); the world switch writes the shadows itself.
    if (Camera* camera = Camera::main()) {
        if (baseFov_ < 0.0f) baseFov_ = camera->fieldOfView;
        camera->fieldOfView =
            S::IsSet(S::kFieldOfView) ? static_cast<float>(S::Get(S::kFieldOfView)) : baseFov_;
    }
    if (Light* sun = Light::main(); sun && S::IsSet(S::kShadows)) {
        sun->shadows = static_cast<LightShadows>(S::Get(S::kShadows));
        ShowShadowsOnTheSwitch(sun->shadows != LightShadows::None);
    }
    if (auto* streamer = FindObjectOfType<ChunkManager>()) {
        if (baseAcross_ < 0) baseAcross_ = streamer->chunks_by_chunks;
        // A distance given on the command line holds for the run, whatever is stored.
        std::optional<long> asked = CommandLine::Current().GetInt("--view-distance");
        int across = asked                        ? 2 * static_cast<int>(*asked) + 1
                     : S::IsSet(S::kViewDistance) ? 2 * S::Get(S::kViewDistance) + 1
                                                  : baseAcross_;
        if (streamer->chunks_by_chunks != across) {
            streamer->chunks_by_chunks = across;
            streamer->need_refresh = true;
        }
    }
    if (auto* player = FindObjectOfType<FPController>()) {
        // The scene's sensitivities are 100 %.
        if (!based_) {
            baseX_ = player->XSensitivity;
            baseY_ = std::fabs(player->YSensitivity);
            baseStickPitch_ = std::fabs(player->stick_pitch_speed);
            based_ = true;
        }
        float k = S::Get(S::kLookSensitivity) / 100.0f;
        float flip = S::Get(S::kInvertLook) != 0 ? -1.0f : 1.0f;
        player->XSensitivity = baseX_ * k;
        player->YSensitivity = baseY_ * k * flip;
        player->stick_pitch_speed = baseStickPitch_ * flip;
        player->m_FlySpeed = static_cast<float>(S::Get(S::kFlySpeed));
    }
    // The mirror switch on the running screen turns the arrows without going through the
    // store (it writes its side at quit), so only a change of the stored side moves them.
    int side = S::Get(S::kSteeringSide);
    MyInput* input = MyInput::instance;
    if (appliedSide_ != 0 && side != appliedSide_ && input && input->started())
        input->SetSide(side);
    appliedSide_ = side;
}

}  // namespace by
