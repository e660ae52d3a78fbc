/*
 * Passes block edits to a change log that Awake empties.
 */
#include "world/AddDelCubes.h"

namespace by {

void AddDelCubes::Awake() {
    changes.clear();
    instance = this;
}

void AddDelCubes::OnDestroy() {
    // A newer instance that has taken the pointer keeps it.
    if (instance == this) instance = nullptr;
}

void AddDelCubes::DoChange(Vector3 pos, Vector2 chunk, uint8_t block, uint8_t rot) {
    changes.Record(Change(pos, chunk, block, rot));
}

}  // namespace by
