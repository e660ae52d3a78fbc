// The operations of the block editor that act on placed objects, characters and cars: placing
// them, pushing, talking, riding, removing.
#include <cmath>

#include "editing/AddDelCubes.h"
#include "editing/AimRay.h"
#include "editing/ObjectManager.h"
#include "editing/StandaloneObject.h"
#include "editing/Talk.h"
#include "editing/Vehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/FPController.h"
#include "player/Wander.h"
#include "world/GameCore.h"

namespace by {

namespace {

// Riding lifts the player (and the camera) by this much above the ground: its capsule hangs
// lower under it.
constexpr Vector3 kRidingCentre{0.0f, -0.78f, 0.0f};

// The placed object a collider belongs to: the hit object or the nearest ancestor that is
// one (a character's or car's parts carry no marker of their own).
GameObject* PlacedObjectOf(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().GetComponent<StandaloneObject>()) return &t->gameObject();
    return nullptr;
}

}  // namespace

bool AddDelCubes::AimAtObject(RaycastHit& hit) const {
    // Objects are aimed at through the crosshair at the plain reach, whatever the edit mode.
    return AimRay::Cast(img_crosshair, ray_length, false, hit);
}

void AddDelCubes::PlaceObject(int number, bool npc) {
    ObjectManager* manager = ObjectManager::instance;
    if (!manager) return;
    RaycastHit hit;
    if (!AimAtObject(hit)) return;
    Vector3 p = hit.point + hit.normal * 0.5f;
    Vector3 c = CellOf(p);
    GameCore* core = GameCore::instance;
    if (core && core->player &&
        Vector3::Distance(c + Vector3(0.5f, 0.5f, 0.5f), core->player->transform().position()) <
            add_distance)
        return;
    // An object starts on the middle of the cell's floor, a character at its corner.
    Vector3 at = npc ? c : c + Vector3(0.5f, 0.0f, 0.5f);
    manager->Spawn(number, at, Quaternion::identity(), true);
}

void AddDelCubes::AddItem(int number) {
    PlaceObject(number, false);
}

void AddDelCubes::AddItemNPC(int number) {
    PlaceObject(number, true);
}

void AddDelCubes::AddForce() {
    RaycastHit hit;
    if (!AimAtObject(hit)) return;
    GameObject* go = hit.gameObject();
    if (!go || !go->GetComponent<StandaloneObject>()) return;
    Rigidbody* body = go->GetComponent<Rigidbody>();
    Camera* camera = Camera::main();
    if (!body || !camera) return;
    body->AddForceAtPosition(camera->transform().forward().normalized() * force, hit.point);
}

void AddDelCubes::Talk() {
    RaycastHit hit;
    if (!AimAtObject(hit)) return;
    GameObject* go = hit.gameObject();
    by::Talk* talker = go ? go->GetComponent<by::Talk>() : nullptr;
    if (!talker) return;
    std::string saying = talker->SayRandom();
    // A character with nothing to say says nothing.
    if (!saying.empty() && GameCore::instance) GameCore::instance->ShowMessage(saying);
}

void AddDelCubes::GetInCar() {
    if (in_car) return;
    RaycastHit hit;
    if (!AimAtObject(hit)) return;
    GameObject* go = hit.gameObject();
    Vehicle* car = go ? go->GetComponent<Vehicle>() : nullptr;
    GameCore* core = GameCore::instance;
    if (!car || !core || !core->player) return;
    current_car = car;
    if (auto* wander = car->gameObject().GetComponent<Wander>()) wander->mounted = true;
    GameObject& player = *core->player;
    if (car->drive_position) {
        player.transform().SetPositionAndRotation(car->drive_position->position(),
                                                  car->drive_position->rotation());
        // The view keeps the seat's heading instead of turning back to the old one.
        if (auto* fp = player.GetComponent<FPController>())
            fp->m_CharacterTargetRot = player.transform().localRotation();
    }
    car->transform().SetParent(&player.transform(), true);
    in_car = true;
    if (auto* capsule = car->gameObject().GetComponent<CharacterController>())
        capsule->SetEnabled(false);
    if (auto* capsule = player.GetComponent<CharacterController>()) capsule->center = kRidingCentre;
}

void AddDelCubes::GetOutCar() {
    if (!in_car) return;
    in_car = false;
    GameCore* core = GameCore::instance;
    if (current_car) {
        current_car->transform().SetParent(nullptr, true);
        if (auto* wander = current_car->gameObject().GetComponent<Wander>())
            wander->mounted = false;
        if (auto* capsule = current_car->gameObject().GetComponent<CharacterController>())
            capsule->SetEnabled(true);
    }
    if (core && core->player) {
        if (auto* fp = core->player->GetComponent<FPController>()) fp->m_Jump = true;
        if (auto* capsule = core->player->GetComponent<CharacterController>())
            capsule->center = Vector3::zero();
    }
}

bool AddDelCubes::RemoveAimedObject() {
    ObjectManager* manager = ObjectManager::instance;
    RaycastHit hit;
    if (!manager || !AimAtObject(hit)) return false;
    GameObject* placed = PlacedObjectOf(hit.gameObject());
    if (!placed) return false;
    if (in_car && current_car && &current_car->gameObject() == placed) return false;
    manager->Remove(*placed);
    return true;
}

}  // namespace by
