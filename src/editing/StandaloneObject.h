#pragma once

#include "platform/core/Component.h"
#include "platform/render/Texture.h"

namespace by {

// Marks an object template of the catalogue and every copy placed from it. The object
// number is the template's 1-based place in the catalogue, so the catalogue's order is part
// of the save format.
class StandaloneObject : public Component {
  public:
    int block_index = 0;
    bool npc = false;  // a character that walks about, not a piece of furniture
    TexturePtr img;    // the inventory's icon

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
