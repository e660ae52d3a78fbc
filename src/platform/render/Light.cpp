/*
 * Searches for the main light afresh on each call, caching nothing.
 */
#include "platform/render/Light.h"

#include "platform/core/Object.h"

namespace by {

Light* Light::main() {
    for (Light* l : FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace by
