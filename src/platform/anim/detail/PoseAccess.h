#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimValue.h"
#include "platform/render/Material.h"

namespace by {
class MeshRenderer;
class Transform;
}  // namespace by

namespace by::anim {

// "Body/LeftLeg" as its names; "" is no name at all (the animated object itself).
std::vector<std::string> SplitPath(const std::string& path);
// The object at the path below root, found by names each time so that objects made,
// renamed or destroyed since are never reached through a stale pointer. Null when missing.
Transform* ResolvePath(Transform& root, const std::vector<std::string>& parts);

// The renderer materials an animator tints: each renderer it animates gets a copy of its
// material once, so tinting one object never tints everything that shared the material.
class OwnMaterials {
  public:
    Material* For(MeshRenderer& renderer);

  private:
    std::vector<MaterialPtr> copies_;
};

// Reads the property's present value; false when the object has nothing it applies to (a
// colour track on an object without ColorTarget or material).
bool ReadProperty(Transform& t, AnimProperty p, AnimValue& out);
// Writes the value; transforms that already hold it are left untouched, so that a pose at
// rest does not mark moved what did not move.
void WriteProperty(Transform& t, AnimProperty p, const AnimValue& v, OwnMaterials& materials);

}  // namespace by::anim
