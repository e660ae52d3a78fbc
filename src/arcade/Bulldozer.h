#pragma once
#include "platform/core/Component.h"

namespace by {

class AudioSource;

// The player's bulldozer: driven by its transform (no physics forces), kept within the
// square of +-kBound, its engine sound pitched by its speed. The keyboard's axes drive it;
// the on-screen controls, when touched, win over the keyboard; with neither it stands.
class Bulldozer : public Component {
  public:
    static constexpr float kBound = 16.0f;

    float Vmax = 6.0f;  // units per second at full throttle
    float Vrot = 1.4f;  // degrees per frame at full steering
    float steerH = 0.0f;
    float steerV = 0.0f;
    AudioSource* audioEngine = nullptr;
    float minPitch = 0.0f;
    float maxPitch = 1.0f;
    float speed = 0.0f;

    void Start() override;
    void Update() override;

    void ReadInput();
    void Movement(float inputH, float inputV);
    void ApplyBounds();
    void UpdateAudio(bool is_enabled);

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
