/*
 * Places, counts and removes copies of the catalogue's templates. Spawn checks the number and then
 * the limit before it copies, marks and poses anything, so a refusal leaves the world as it was.
 * The tag and the StandaloneObject it puts on a copy are what CountPlaced looks for. Spawn and
 * Remove recount objects_num from the scene instead of stepping it, so it also takes in objects
 * that came or went by another way.
 */
#include "editing/ObjectManager.h"

#include "editing/StandaloneObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "world/GameCore.h"

namespace by {

void ObjectManager::Awake() {
    instance = this;
}

void ObjectManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool ObjectManager::isStandalone(int num) const {
    return num >= 1 && num <= static_cast<int>(standalone_objects.size());
}

int ObjectManager::CountPlaced() const {
    int n = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("NPC"))
        if (!go->destroyed() && go->GetComponent<StandaloneObject>()) ++n;
    return n;
}

Vector3 ObjectManager::PlacementAngles(float y) {
    // A heading of 100 gives a turn of 90 and one of 200 gives 0. Headings around north match no
    // range, so 10 and 350 both reach the last line and give 180.
    if (y > 45.0f && y < 135.0f) return {-90.0f, 90.0f, 0.0f};
    if (y > 225.0f && y < 315.0f) return {-90.0f, -90.0f, 0.0f};
    if (y > 135.0f && y < 225.0f) return {-90.0f, 0.0f, 0.0f};
    return {-90.0f, 180.0f, 0.0f};
}

GameObject* ObjectManager::Spawn(int num, Vector3 pos, Quaternion rotation,
                                 bool adjust_pos_and_rot) {
    if (!isStandalone(num)) return nullptr;
    // Numbers start at 1 and the vector at 0; the check above keeps the index in range.
    const Entry& entry = standalone_objects[static_cast<size_t>(num - 1)];
    objects_num = CountPlaced();
    // The limit starts as 0, which refuses every object until it is set.
    if (objects_num >= objects_limit) {
        if (GameCore::instance) GameCore::instance->ShowMessage("no more objects allowed");
        return nullptr;
    }
    GameObject* copy = Instantiate(entry.object, pos, rotation);
    if (!copy) return nullptr;
    copy->SetTag("NPC");
    StandaloneObject* marker = copy->GetComponent<StandaloneObject>();
    // A copy without this component would be missed by CountPlaced and refused by Remove.
    if (!marker) marker = copy->AddComponent<StandaloneObject>();
    marker->block_index = num;
    marker->npc = entry.npc;
    if (!marker->img) marker->img = entry.img;

    if (adjust_pos_and_rot) {
        if (entry.npc) {
            copy->transform().SetRotation(Quaternion::identity());
            copy->transform().SetPosition(copy->transform().position() + Vector3(0, 0.1f, 0));
        } else {
            // An object without a mesh of its own has no extents to stand on.
            auto* filter = copy->GetComponent<MeshFilter>();
            if (filter && filter->mesh)
                copy->transform().SetPosition(copy->transform().position() +
                                              filter->mesh->bounds().extents);
            float yaw = 0.0f;
            if (GameCore::instance && GameCore::instance->player)
                yaw = GameCore::instance->player->transform().eulerAngles().y;
            copy->transform().SetEulerAngles(PlacementAngles(yaw));
        }
    }
    objects_num = CountPlaced();
    return copy;
}

void ObjectManager::Remove(GameObject& placed) {
    if (!placed.GetComponent<StandaloneObject>() || placed.destroyed()) return;
    // Destroyed at once, so that the recount below already leaves it out.
    DestroyImmediate(&placed);
    objects_num = CountPlaced();
}

}  // namespace by
