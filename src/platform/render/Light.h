#pragma once
#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace by {

enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// The scene's directional light (sun): shines along its object's +z.
class Light : public Component {
  public:
    Color color = Color::white();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.6f;

    // The first enabled light of the loaded scenes, or null.
    static Light* main();
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

// Scene-wide look: ambient light, sky and distance fog.
struct RenderSettings {
    static inline Color ambientLight = Color(0.45f, 0.48f, 0.55f);
    static inline bool fog = true;
    static inline Color fogColor = Color::Hex(0xb8d8f0);
    static inline float fogStartDistance = 60.0f;
    static inline float fogEndDistance = 110.0f;
    // Shadows fall within a square of twice this size around the camera.
    static inline float shadowDistance = 40.0f;
    static inline const RunStateReset runStateReset{"RenderSettings", [] {
                                                        ambientLight = Color(0.45f, 0.48f, 0.55f);
                                                        fog = true;
                                                        fogColor = Color::Hex(0xb8d8f0);
                                                        fogStartDistance = 60.0f;
                                                        fogEndDistance = 110.0f;
                                                        shadowDistance = 40.0f;
                                                    }};
};

}  // namespace by
