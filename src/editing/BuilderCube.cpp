/*
 * Rounds the cube's position and cuts its name at the first blank every frame, so later moves and
 * renames are corrected too.
 */
#include "editing/BuilderCube.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"

namespace by {

void BuilderCube::Update() {
    Vector3 p = transform().position();
    transform().SetPosition({Mathf::Round(p.x), Mathf::Round(p.y), Mathf::Round(p.z)});
    const std::string& name = gameObject().name();
    size_t blank = name.find(' ');
    if (blank != std::string::npos) gameObject().SetName(name.substr(0, blank));
}

}  // namespace by
