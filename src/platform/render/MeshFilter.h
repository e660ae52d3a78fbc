#pragma once
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace by {

// The mesh of a scene object. The mesh is shared: replacing it with SetMesh drops the old
// one once nothing else holds it.
class MeshFilter : public Component {
  public:
    MeshPtr mesh;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
