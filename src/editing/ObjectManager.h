#pragma once
#include <vector>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Texture.h"

namespace by {

class GameObject;

// The catalogue of placeable objects, characters and cars, and their placing. An object's
// number is its 1-based place in the catalogue, so the catalogue's order is part of the save
// format. The number of objects standing in the world is limited.
class ObjectManager : public Component {
  public:
    // One template of the catalogue: how to build it, whether it is a character (it is placed
    // upright at the cell's corner and walks about), and its inventory icon.
    struct Entry {
        Template object;
        bool npc = false;
        TexturePtr img;
    };

    std::vector<Entry> standalone_objects;
    static inline ObjectManager* instance = nullptr;
    static inline const RunStateReset runStateReset{"ObjectManager", [] { instance = nullptr; }};
    int objects_limit = 0;
    // Objects standing in the current world: placed ones and loaded ones, less removed ones.
    // A world reset removes them all, so it starts again from 0.
    int objects_num = 0;

    void Awake() override;
    void OnDestroy() override;

    bool isStandalone(int num) const;
    // A copy of template num at pos, adjusted to stand on its cell and face away from the
    // player when asked; null when the number names nothing or the world is full.
    GameObject* Spawn(int num, Vector3 pos, Quaternion rotation, bool adjust_pos_and_rot);
    // Takes a placed object out of the world.
    void Remove(GameObject& placed);
    // Counts what stands in the world now (placed objects carry the tag "NPC").
    int CountPlaced() const;

    // The rotation an object is placed with for the player's heading (yaw in 0 to 360): its
    // models stand up from their exported axes, turned by quarter turns to face the player.
    static Vector3 PlacementAngles(float playerYaw);
};

}  // namespace by
