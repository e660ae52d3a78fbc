#pragma once
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace by {

// Draws the object's MeshFilter mesh with a material.
class MeshRenderer : public Component {
  public:
    MaterialPtr material;
    bool castShadows = true;
    bool receiveShadows = true;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
