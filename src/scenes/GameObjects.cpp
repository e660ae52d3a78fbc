/*
 * Turns each catalogue item into an entry of the ObjectManager: the box model is loaded, and its
 * kind picks a template whose function later assembles the object's parts, colliders and
 * behaviours under a given root. Entries are added in catalogue order, including empty ones for
 * models that fail to load, because an object is known by its number. The templates share the two
 * materials and own their model jointly, so they stay usable after BuildObjects returns. The
 * context buttons are wired last, and only if the world object already carries an AddDelCubes.
 */
#include "scenes/GameObjects.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editing/AddDelCubes.h"
#include "editing/ObjectManager.h"
#include "editing/StandaloneObject.h"
#include "editing/Talk.h"
#include "editing/Vehicle.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipBuilder.h"
#include "platform/anim/ControllerBuilder.h"
#include "platform/anim/WalkCycle.h"
#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Style.h"
#include "platform/ui/UiBuilder.h"
#include "player/Wander.h"
#include "scenes/BoxModel.h"
#include "scenes/ObjectCatalogue.h"
#include "ui/StayOnTop.h"

namespace by {

namespace {

namespace oc = object_catalogue;

// What each character says when talked to.
const std::map<std::string, std::vector<std::string>> kSayings = {
    {"farmer",
     {"Fine weather for the crops!", "Have you seen my sheep? It was just here.",
      "Carrots like sandy soil, you know.", "Up with the sun, that's the secret."}},
    {"builder",
     {"Measure twice, place once!", "A good wall starts with a good corner.",
      "Mind the gap between those bricks.", "Planks on the floor, stone on the walls."}},
    {"explorer",
     {"There's a lake beyond those hills!", "The snow on the peaks never melts.",
      "I once walked a whole day in one direction.", "Follow the beach and you'll find me."}},
    {"kid",
     {"Race you to the trees!", "I built a tower taller than you!", "Can I drive the red car?",
      "Boo! Did I scare you?"}},
};

// One pair serves all the templates: a change to either material shows on every object using it.
struct Materials {
    MaterialPtr colours;
    MaterialPtr atlas;
};

Materials MakeMaterials() {
    Materials m;
    m.colours = std::make_shared<Material>();
    m.colours->name = "object colours";
    m.colours->kind = MaterialKind::VertexColor;
    m.atlas = std::make_shared<Material>();
    m.atlas->name = "object atlas";
    m.atlas->kind = MaterialKind::Opaque;
    m.atlas->mainTexture = Texture::LoadAsset("textures/atlas.png");
    return m;
}

// The slash-separated path from the model's root object to a part, as animation tracks name
// their targets.
std::string PathTo(const BoxModel& model, int part) {
    std::string path;
    // Climbs from the part to the root, putting each parent's name in front: a part "Hand" under
    // "Arm" gives "Arm/Hand". The root object itself is not named, and a negative part gives an
    // empty path.
    for (int p = part; p >= 0; p = model.parts()[static_cast<size_t>(p)].parent)
        path = path.empty() ? model.parts()[static_cast<size_t>(p)].name
                            : model.parts()[static_cast<size_t>(p)].name + "/" + path;
    return path;
}

// Furniture and the ball are placed the way their catalogue does it: turned up from lying on
// their backs (x -90) and moved by the half sizes of their own mesh. So their mesh and model
// lie on their backs in their own frame, lowered by half their depth, which puts them upright
// with their feet on the floor of the cell.
MeshPtr LyingDown(const Mesh& upright, float halfDepth) {
    std::vector<Vector3> v;
    v.reserve(upright.vertices().size());
    // A quarter turn about x, then a shift: with halfDepth 0.25, (0.1, 1, 0.2) becomes (0.1, -0.2,
    // 0.75). Turning it back by -90 on placement gives (0.1, 0.75, 0.2), upright and 0.25 lower.
    for (Vector3 p : upright.vertices()) v.push_back({p.x, -p.z, p.y - halfDepth});
    auto mesh = std::make_shared<Mesh>(upright.name + " lying");
    mesh->SetVertices(std::move(v));
    // The turn doesn't mirror the mesh, so the triangles keep their winding and can be reused as
    // they are.
    mesh->SetTriangles(upright.triangles());
    mesh->RecalculateBounds();
    return mesh;
}

Template FurnitureTemplate(std::shared_ptr<BoxModel> model, const Materials& m, bool ball) {
    // The captures are by value: the function may run after this call has returned, and more than
    // once.
    return Template(model->name(), [model, m, ball](GameObject& root) {
        const float halfDepth = model->Bounds().extents.z;
        MeshPtr lying = LyingDown(*model->MergedMesh(), halfDepth);
        root.AddComponent<MeshFilter>()->mesh = lying;  // for the placement's extents only
        GameObject* upright = GameObject::Create("model", &root.transform());
        // This turn and shift must equal those in LyingDown. The collider is sized from the lying
        // mesh, so changing one alone would part the collider from the visible model.
        upright->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        upright->transform().SetLocalPosition({0.0f, 0.0f, -halfDepth});
        model->BuildUnder(upright->transform(), m.colours, m.atlas);
        Bounds b = lying->bounds();
        if (ball) {
            auto* sphere = root.AddComponent<SphereCollider>();
            sphere->center = b.center;
            // The largest half size, so the sphere reaches the farthest face: extents of 0.2, 0.2
            // and 0.19 give 0.2.
            sphere->radius = std::max({b.extents.x, b.extents.y, b.extents.z});
            auto* body = root.AddComponent<Rigidbody>();
            // The ball gets a body so that physics can move it; furniture has just its box
            // collider.
            body->mass = 0.4f;
        } else {
            auto* box = root.AddComponent<BoxCollider>();
            box->center = b.center;
            box->size = b.size();
        }
        root.AddComponent<StandaloneObject>();
    });
}

Template CharacterTemplate(std::shared_ptr<BoxModel> model, const Materials& m) {
    return Template(model->name(), [model, m](GameObject& root) {
        model->BuildUnder(root.transform(), m.colours, m.atlas);
        // The top of the model counts as its height, which takes the feet to be at y = 0; the
        // capsule's centre at half the height rests on the same assumption.
        float height = model->Bounds().max().y;
        auto* capsule = root.AddComponent<CharacterController>();
        // A person 1.8 high gets 0.3, a child 1.0 high gets 0.25; from 1.2 upwards the limit of
        // 0.3 applies.
        capsule->radius = std::min(0.3f, height * 0.25f);
        capsule->height = height;
        capsule->center = {0.0f, height * 0.5f, 0.0f};
        capsule->stepOffset = 0.4f;
        capsule->skinWidth = 0.02f;  // feet on the ground, not hovering over it
        // Kinematic, so that forces and gravity don't push the body while the CharacterController
        // moves it.
        root.AddComponent<Rigidbody>()->isKinematic = true;
        WalkCycle::Rig rig;
        // The part names must match the model's. A missing part has a negative index and so yields
        // an empty path here, not an error.
        rig.leftLeg = PathTo(*model, model->FindPart("LeftLeg"));
        rig.rightLeg = PathTo(*model, model->FindPart("RightLeg"));
        rig.leftArm = PathTo(*model, model->FindPart("LeftArm"));
        rig.rightArm = PathTo(*model, model->FindPart("RightArm"));
        rig.referenceSpeed = 1.2f;
        root.AddComponent<Animator>()->SetController(WalkCycle::Controller(rig));
        auto* wander = root.AddComponent<Wander>();
        wander->speed = height < 1.4f ? 1.4f : 1.1f;  // the kid hurries
        wander->directionChangeInterval = 1.0f;
        wander->maxHeadingChange = 30.0f;
        auto sayings = kSayings.find(model->name());
        // The model's name is the key into kSayings; a character without an entry there gets no
        // Talk component.
        if (sayings != kSayings.end()) root.AddComponent<Talk>()->sayings = sayings->second;
        root.AddComponent<StandaloneObject>()->npc = true;
    });
}

// The wheels roll once a second at one unit of "speed" scaled to their size.
AnimatorControllerPtr WheelController(const BoxModel& model) {
    ClipBuilder clip("roll");
    clip.Length(1.0f).Loop();
    // The smallest radius assumed; a larger wheel raises it. One radius serves all four wheels, as
    // they share one clip.
    float radius = 0.3f;
    for (const char* wheel : {"WheelFL", "WheelFR", "WheelBL", "WheelBR"}) {
        int part = model.FindPart(wheel);
        // A model may lack some of these wheels; the missing ones get no track.
        if (part < 0) continue;
        for (const auto& box : model.parts()[static_cast<size_t>(part)].boxes)
            radius = std::max(radius, (box.max.y - box.min.y) * 0.5f);
        // The keys are 120 degrees apart, under half a turn, so the rolling direction is clear
        // between any two. The last key equals the first as a pose, so the loop has no visible
        // jump.
        clip.EulerRotation(
            PathTo(model, part),
            {{0.0f, {0, 0, 0}}, {0.333f, {120, 0, 0}}, {0.667f, {240, 0, 0}}, {1.0f, {360, 0, 0}}});
    }
    AnimatorControllerBuilder b;
    b.Float("speed");
    // One turn covers 2 * pi * radius of ground. With radius 0.3 that is 1.885, so a "speed" of 2
    // plays about 1.06 turns a second, which covers 2 units.
    b.State("Roll", clip.Build()).SpeedParameter("speed").Speed(1.0f / (6.2832f * radius));
    b.DefaultState("Roll");
    return b.Build();
}

// Searches depth first below t, without testing t itself: a child is compared before its
// descendants, and its whole branch before the next sibling. The first match wins; null means
// there is none.
Transform* FindNamed(Transform& t, const std::string& name) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform* child = t.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (Transform* deeper = FindNamed(*child, name)) return deeper;
    }
    return nullptr;
}

Template CarTemplate(std::shared_ptr<BoxModel> model, const Materials& m) {
    // Built once, outside the function, so that all cars made from this template share one
    // controller.
    AnimatorControllerPtr wheels = WheelController(*model);
    return Template(model->name(), [model, m, wheels](GameObject& root) {
        model->BuildUnder(root.transform(), m.colours, m.atlas);
        Bounds b = model->Bounds();
        auto* capsule = root.AddComponent<CharacterController>();
        // The narrower of half width and half height, a little reduced: half sizes of 0.8 and 0.6
        // give 0.57. The height is then max(1.2, 1.14) = 1.2, as a capsule can't be shorter than
        // twice its radius.
        capsule->radius = std::min(b.extents.x, b.extents.y) * 0.95f;
        capsule->height = std::max(b.size().y, capsule->radius * 2.0f);
        capsule->center = {0.0f, capsule->height * 0.5f, 0.0f};
        capsule->stepOffset = 0.45f;
        capsule->skinWidth = 0.02f;
        root.AddComponent<Rigidbody>()->isKinematic = true;
        root.AddComponent<Animator>()->SetController(wheels);
        auto* wander = root.AddComponent<Wander>();
        wander->speed = 2.0f;
        wander->directionChangeInterval = 2.0f;
        wander->maxHeadingChange = 20.0f;
        // The seat: where the player's middle rides, its capsule (lifted 0.78 while riding)
        // reaching down to the ground under the car.
        Transform* seat = FindNamed(root.transform(), "Seat");
        // A model without a "Seat" part gets an empty object in its place, so that drive_position
        // is set for every car.
        if (!seat) {
            GameObject* made = GameObject::Create("Seat", &root.transform());
            seat = &made->transform();
        }
        // The seat may sit deep among the model's parts, so its place is taken into the root's
        // frame, where the height alone is replaced, and back: (-0.3, 0.9, 0.1) becomes (-0.3,
        // 1.68, 0.1).
        Vector3 local = root.transform().InverseTransformPoint(seat->position());
        seat->SetPosition(root.transform().TransformPoint({local.x, 1.68f, local.z}));
        root.AddComponent<Vehicle>()->drive_position = seat;
        root.AddComponent<StandaloneObject>()->npc = true;
    });
}

Button* ContextButton(Transform* parent, const char* name, const char* label, Vector2 at) {
    Button* b = UiBuilder::MakeButton(parent, name, Place::At({0.5f, 0.5f}, at, {170, 60}), label,
                                      Icon::None, Style::kPrimary);
    // Hidden from the start; the editor receives the button's object to show it when it applies.
    b->gameObject().SetActive(false);
    return b;
}

void BuildContextButtons(AddDelCubes& editor, Transform& runningPanel) {
    RectTransform* group = UiBuilder::MakeElement(&runningPanel, "context_buttons", Place::Fill());
    group->gameObject().AddComponent<StayOnTop>();
    Transform* g = &group->transform();
    // The listeners keep this pointer, so the editor must outlive the buttons.
    AddDelCubes* e = &editor;
    // Right of the crosshair, where the eye already is; push, talk and get out never show
    // together with each other.
    Button* push = ContextButton(g, "btn_push", "Push", {150, 40});
    push->onClick.AddListener([e] { e->AddForce(); });
    Button* talk = ContextButton(g, "btn_talk", "Talk", {150, 40});
    talk->onClick.AddListener([e] { e->Talk(); });
    Button* out = ContextButton(g, "btn_get_out_car", "Get out", {150, 40});
    out->onClick.AddListener([e] { e->GetOutCar(); });
    // Each step down is 70 for buttons 60 high. "Get in" and "Remove" can therefore show together,
    // and with one button of the upper spot, without overlapping.
    Button* in = ContextButton(g, "btn_get_in_car", "Get in", {150, -30});
    in->onClick.AddListener([e] { e->GetInCar(); });
    Button* remove = ContextButton(g, "btn_remove", "Remove", {150, -100});
    remove->onClick.AddListener([e] { e->RemoveAimedObject(); });
    editor.btn_push = &push->gameObject();
    editor.btn_talk = &talk->gameObject();
    editor.btn_get_out_car = &out->gameObject();
    editor.btn_get_in_car = &in->gameObject();
    editor.btn_remove = &remove->gameObject();
}

}  // namespace

// The world object needs its AddDelCubes before this call, otherwise no context buttons are made.
void BuildObjects(GameObject& world, Transform& runningPanel) {
    Materials materials = MakeMaterials();
    auto* manager = world.AddComponent<ObjectManager>();
    manager->objects_limit = oc::kObjectsLimit;
    // Each pass adds exactly one entry, whether the model loads or not, so an entry's position
    // equals its item's position in kItems.
    for (const oc::Item& item : oc::kItems) {
        std::string error;
        std::optional<BoxModel> loaded = BoxModel::LoadAsset(item.name, error);
        ObjectManager::Entry entry;
        // Loaded before the model is checked, so an item whose model fails still keeps its
        // picture.
        entry.img = Texture::LoadAsset(std::string("ui/objects/") + item.name + ".png");
        if (entry.img) entry.img->filter = FilterMode::Linear;
        if (!loaded) {
            // The catalogue's numbers must stay: the place is kept, empty.
            Debug::Log("object model: " + error);
            manager->standalone_objects.push_back(entry);
            continue;
        }
        // Moved into shared ownership because the template's function keeps the model for as long
        // as it may build from it.
        auto model = std::make_shared<BoxModel>(std::move(*loaded));
        switch (item.kind) {
            case oc::Kind::Furniture:
            case oc::Kind::Ball:
                entry.object = FurnitureTemplate(model, materials, item.kind == oc::Kind::Ball);
                break;
            case oc::Kind::Character:
                entry.object = CharacterTemplate(model, materials);
                entry.npc = true;
                break;
            case oc::Kind::Car:
                entry.object = CarTemplate(model, materials);
                entry.npc = true;
                break;
        }
        manager->standalone_objects.push_back(entry);
    }
    if (auto* editor = world.GetComponent<AddDelCubes>())
        BuildContextButtons(*editor, runningPanel);
}

}  // namespace by
