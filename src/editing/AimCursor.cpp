/*
 * Casts the aim ray each frame and puts the marker on the cell behind the face it hits, if that
 * face belongs to a chunk.
 */
#include "editing/AimCursor.h"

#include <cmath>

#include "editing/AddDelCubes.h"
#include "editing/AimRay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace by {

void AimCursor::Awake() {
    adc = FindObjectOfType<AddDelCubes>();
    aim_pos = Vector3::zero();
}

void AimCursor::Update() {
    if (!aim_object) return;
    // Reset before the early returns, so a miss leaves the marker here, while aim_pos keeps its
    // last value.
    aim_object->SetPosition(Vector3::zero());
    if (!adc) adc = FindObjectOfType<AddDelCubes>();
    if (!adc) return;
    RaycastHit hit;
    if (!AimRay::Cast(adc->img_crosshair, adc->ray_length, AimRay::EditMode(), hit)) return;
    GameObject* go = hit.gameObject();
    if (!go || !(go->CompareTag("Chunk") || go->CompareTag("ChunkTransparent"))) return;
    // Half a step against the normal: a top face at y = 5 gives 4.5, cell 4.
    Vector3 p = hit.point - hit.normal * 0.5f;
    aim_pos = Vector3(std::floor(p.x), std::floor(p.y), std::floor(p.z)) + adjust;
    aim_object->SetPosition(aim_pos);
}

}  // namespace by
