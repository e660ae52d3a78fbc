#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace by {

class ChunkManager;
class GameObject;

// Sets the distance fog from the patch of loaded chunks and the camera's height: the fog
// closes where the patch ends on the ground, wherever the view is from, so the edge where
// chunks appear stays hidden and the land below stays visible from high above. A larger
// patch (the view distance) pushes the fog out with it.
class ViewFog : public Component {
  public:
    ChunkManager* streamer = nullptr;
    // The ground level the height is counted from.
    float ground_y = 0.0f;
    // Where the fog begins, as a part of where it closes.
    float start_fraction = 0.55f;
    // With the eye under water: a close fog of the water's colour and a tint over the screen
    // (an interface picture the scene makes, shown only then).
    Color underwater_color = Color::Hex(0x1d4f7a);
    float underwater_fog_end = 14.0f;
    GameObject* underwater_tint = nullptr;

    void Start() override;
    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

    // The distance at which the fog closes for a patch of that radius in blocks seen from
    // that height above the ground.
    static float EndDistance(float patchRadius, float height);

  private:
    float base_far_clip_ = 0.0f;  // the camera's own reach, which the fog may only extend
    Color base_color_;            // the scene's fog colour above water
};

}  // namespace by
