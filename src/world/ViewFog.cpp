#include "world/ViewFog.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "world/BlockLookup.h"
#include "world/ChunkManager.h"

namespace by {

float ViewFog::EndDistance(float patchRadius, float height) {
    // The patch's edge on the ground, straight across from the eye and down to the land.
    float h = std::max(0.0f, height);
    return std::sqrt(patchRadius * patchRadius + h * h);
}

void ViewFog::Start() {
    if (Camera* camera = Camera::main()) base_far_clip_ = camera->farClipPlane;
    base_color_ = RenderSettings::fogColor;
    if (underwater_tint) underwater_tint->SetActive(false);
}

void ViewFog::LateUpdate() {
    Camera* camera = Camera::main();
    if (!streamer || !camera) return;
    // From anywhere in the player's chunk the patch reaches at least its radius in chunks
    // on every side: the fog closes there, so no edge ever shows.
    float radius = static_cast<float>(std::max(1, streamer->Radius())) *
                   static_cast<float>(std::max(1, streamer->chunk_x_size));
    float height = camera->transform().position().y - ground_y;
    float end = EndDistance(radius, height);
    RenderSettings::fogEndDistance = end;
    // Looking straight down the land is clear however high the eye.
    RenderSettings::fogStartDistance = std::max(end * start_fraction, std::max(0.0f, height));
    // What the fog still shows must not be cut off by the far plane.
    camera->farClipPlane = std::max(base_far_clip_, end * 1.1f);

    bool under = WaterAtPoint(camera->transform().position());
    if (underwater_tint && underwater_tint->activeSelf() != under)
        underwater_tint->SetActive(under);
    if (under) {
        RenderSettings::fogColor = underwater_color;
        RenderSettings::fogStartDistance = 0.0f;
        RenderSettings::fogEndDistance = underwater_fog_end;
    } else {
        RenderSettings::fogColor = base_color_;
    }
}

}  // namespace by
