/*
 * Builds an arcade level in code, each helper making one part of it. BuildLevelScene clamps the
 * level number, picks that level's settings and makes the materials, which then go to the helpers
 * that load models. The bulldozer comes before the camera, because the camera follows its
 * transform, and the Exec object comes last with the rules, the canvases, the rock templates and
 * the input. Rocks are not placed here: they are handed over as templates to be built during play.
 * A model that can't be loaded is logged and its picture left out, and the rest of the level is
 * still built.
 */
#include "scenes/LevelScene.h"

#include <memory>
#include <optional>
#include <string>

#include "arcade/ArcadeInput.h"
#include "arcade/Bulldozer.h"
#include "arcade/CamAdjust.h"
#include "arcade/Canvases.h"
#include "arcade/Exec.h"
#include "arcade/LevelGoal.h"
#include "arcade/MiniGame1.h"
#include "arcade/RockSensor.h"
#include "arcade/ThingToPushOff.h"
#include "arcade/Track.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipBuilder.h"
#include "platform/anim/ControllerBuilder.h"
#include "platform/app/Assets.h"
#include "platform/app/Debug.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiSound.h"
#include "scenes/Adverts.h"
#include "scenes/BoxModel.h"
#include "scenes/LevelParts.h"
#include "scenes/LevelSettings.h"
#include "scenes/LevelShell.h"

namespace by {

namespace {

namespace ls = level_settings;

// Used for both the fog and the camera's background, so that distant ground fades into the sky
// without a visible seam. Keep the two on one constant.
constexpr Color kSky = Color::Hex(0x8ec5ee);
// Half the side of the square platform. The slab's collider and the edge sensor are both worked
// out from it, but the platform model is not scaled by it, so a new value needs a model of
// matching size.
constexpr float kPlatformHalf = 16.0f;

struct Looks {
    MaterialPtr colours;
    MaterialPtr atlas;
};

// One pair of materials serves the whole level. The copies of Looks share them through their
// pointers, so a change made to either one shows on the models that use it.
Looks MakeLooks() {
    Looks l;
    l.colours = std::make_shared<Material>();
    l.colours->name = "arcade colours";
    l.colours->kind = MaterialKind::VertexColor;
    l.atlas = std::make_shared<Material>();
    l.atlas->name = "arcade atlas";
    return l;
}

// Reads and parses a model by its bare name: "platform" becomes models/arcade/platform.json.
// Returns null after logging either the parser's error or that the file can't be read, so callers
// must test the result before use. The returned model is constant and shared, which lets a rock
// template keep it and build from it again and again.
std::shared_ptr<const BoxModel> LoadModel(const std::string& name) {
    std::string file = "models/arcade/" + name + ".json", error;
    std::optional<std::string> text = Assets::ReadText(file);
    std::optional<BoxModel> m =
        text ? BoxModel::Parse(*text, file, error) : std::optional<BoxModel>();
    if (!m) {
        Debug::Log(text ? error : file + ": cannot be read");
        return nullptr;
    }
    return std::make_shared<const BoxModel>(std::move(*m));
}

void BuildSunAndSky() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({55.0f, -35.0f, 0.0f});
    Light* light = sun->AddComponent<Light>();
    light->color = Color::Hex(0xfff1dc);
    light->intensity = 0.9f;
    light->shadows = LightShadows::Hard;
    RenderSettings::ambientLight = Color(0.46f, 0.49f, 0.56f);
    // The fog is complete at 140 units, short of the valley floor's edge, which lies 200 units
    // out, so the end of the floor is not seen as a hard line.
    RenderSettings::fog = true;
    RenderSettings::fogColor = kSky;
    RenderSettings::fogStartDistance = 60.0f;
    RenderSettings::fogEndDistance = 140.0f;
    RenderSettings::shadowDistance = 50.0f;
}

// A square of 2 x 2 about the origin facing up.
MeshPtr FlatSquare() {
    auto m = std::make_shared<Mesh>("valley");
    m->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    m->SetNormals({Vector3::up(), Vector3::up(), Vector3::up(), Vector3::up()});
    m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both triangles run the same way round: the cross product of their first two edges points up,
    // in agreement with the normals. Reversing the order would turn the face downward.
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    m->RecalculateBounds();
    return m;
}

// The slab the rocks lie on (tagged "Ground", so landing rocks thud), and far below it a
// valley floor the lost rocks fall toward.
void BuildPlatform(const Looks& looks) {
    GameObject* platform = GameObject::Create("Platform");
    platform->SetTag("Ground");
    if (auto model = LoadModel("platform"))
        model->BuildUnder(platform->transform(), looks.colours, looks.atlas);
    auto* slab = platform->AddComponent<BoxCollider>();
    // The box is 1.2 thick and centred at -0.6, so its top lies exactly at height 0. The bulldozer
    // starts at that height, and the sensor's heights are measured from it too.
    slab->size = {2 * kPlatformHalf, 1.2f, 2 * kPlatformHalf};
    slab->center = {0.0f, -0.6f, 0.0f};

    GameObject* valley = GameObject::Create("Valley");
    valley->transform().SetPosition({0.0f, -42.0f, 0.0f});
    valley->transform().SetLocalScale({200.0f, 1.0f, 200.0f});
    valley->AddComponent<MeshFilter>()->mesh = FlatSquare();
    auto grass = std::make_shared<Material>();
    grass->name = "valley";
    grass->kind = MaterialKind::Unlit;
    grass->color = Color::Hex(0x6e9a4c);
    valley->AddComponent<MeshRenderer>()->material = grass;
}

// The trigger round the platform: a band just outside the edge, tall enough that rocks
// pushed over together are all inside before the first one falls out of its bottom.
void BuildEdgeSensor() {
    GameObject* sensor = GameObject::Create("EdgeSensor");
    auto* rs = sensor->AddComponent<RockSensor>();
    rs->sndScore = AudioClip::LoadAsset("sounds/arcade_score.ogg");
    rs->sndBonus = AudioClip::LoadAsset("sounds/arcade_bonus.ogg");
    // With a half side of 16 the band's centre lies at 16 + 2 + 0.05 = 18.05, so it covers 16.05
    // to 20.05 from the middle and leaves a thin gap beside the slab. It reaches from 1 above the
    // platform's surface to 9 below it. Each strip is 2 * (16 + 4) = 40 long, so neighbouring
    // strips overlap at the corners and no rock can slip between them there; a rock in a corner
    // can therefore be inside two boxes of the one sensor.
    constexpr float kBand = 4.0f, kTop = 1.0f, kBottom = -9.0f;
    constexpr float kHeight = kTop - kBottom, kMid = (kTop + kBottom) * 0.5f;
    constexpr float kOut = kPlatformHalf + kBand * 0.5f + 0.05f;
    constexpr float kLong = 2 * (kPlatformHalf + kBand);
    struct Side {
        Vector3 centre, size;
    } sides[] = {{{kOut, kMid, 0}, {kBand, kHeight, kLong}},
                 {{-kOut, kMid, 0}, {kBand, kHeight, kLong}},
                 {{0, kMid, kOut}, {kLong, kHeight, kBand}},
                 {{0, kMid, -kOut}, {kLong, kHeight, kBand}}};
    for (const Side& s : sides) {
        auto* box = sensor->AddComponent<BoxCollider>();
        // A trigger only reports what enters and leaves. A solid box here would hold the rocks on
        // the platform.
        box->isTrigger = true;
        box->center = s.centre;
        box->size = s.size;
    }
}

// The model is read once, when the template is made, and the builder keeps it by value together
// with the materials and the sound. It therefore stays usable after the scene builder has
// returned, and a new rock costs no file access.
Template RockTemplate(const std::string& name, float mass, const Looks& looks,
                      const AudioClipPtr& impact) {
    std::shared_ptr<const BoxModel> model = LoadModel(name);
    return Template(name, [model, mass, looks, impact](GameObject& root) {
        root.SetTag("Rock");
        // Without a model there are no bounds to size a collider from, so such a rock is just a
        // tagged empty object, with no body and no script.
        if (!model) return;
        model->BuildUnder(root.transform(), looks.colours, looks.atlas);
        // One box over the core and most of its lumps: rocks stack and tip like blocks.
        Bounds b = model->Bounds();
        auto* box = root.AddComponent<BoxCollider>();
        box->center = b.center;
        // Slightly smaller than the model's bounds: a rock 2 units wide gets a box of 1.84, so the
        // outermost lumps stick out of it a little.
        box->size = b.size() * 0.92f;
        auto* rb = root.AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->drag = ls::kRockDrag;
        rb->angularDrag = ls::kRockAngularDrag;
        auto* rock = root.AddComponent<ThingToPushOff>();
        rock->impact = impact;
    });
}

// Repeats a template as often as the mix says, so a uniform pick from the list follows the
// weights. The first level's mix of 3, 2 and 1 gives six entries: half the picks are small, a
// third medium and a sixth large. A mix of all zeros would give an empty list. The three models
// are loaded once each, however often they are repeated.
std::vector<Template> RockTemplates(const ls::RockMix& mix, const Looks& looks) {
    AudioClipPtr impact = AudioClip::LoadAsset("sounds/arcade_rock_impact.ogg");
    Template small = RockTemplate("rock_small", ls::kMassSmall, looks, impact);
    Template medium = RockTemplate("rock_medium", ls::kMassMedium, looks, impact);
    Template large = RockTemplate("rock_large", ls::kMassLarge, looks, impact);
    std::vector<Template> out;
    for (int i = 0; i < mix.small; ++i) out.push_back(small);
    for (int i = 0; i < mix.medium; ++i) out.push_back(medium);
    for (int i = 0; i < mix.large; ++i) out.push_back(large);
    return out;
}

// A run of the tread animation: the upper cleats slide forward by one gap while the lower
// ones slide back, as on a track rolling over the ground. Track sets its speed.
AnimatorControllerPtr TreadController(const std::string& track) {
    constexpr float g = 0.2f;  // half a cleat gap
    // Over one second each set of cleats travels from -0.2 to 0.2 or back, which is 0.4, a whole
    // gap. At the loop's jump each cleat lands where its neighbour was, so the motion looks
    // endless; any other distance would show as a jerk. The names in the clip must match those of
    // the parts in the model: for "TrackL" they are "TrackLTreadsTop" and "TrackLTreadsBottom".
    auto clip = ClipBuilder(track + " treads")
                    .Position(track + "TreadsTop", {{0.0f, {0, 0, -g}}, {1.0f, {0, 0, g}}})
                    .Position(track + "TreadsBottom", {{0.0f, {0, 0, g}}, {1.0f, {0, 0, -g}}})
                    .Length(1.0f)
                    .Loop()
                    .Build();
    AnimatorControllerBuilder b;
    b.State("Roll", clip);
    return b.Build();
}

// Colliders on the bulldozer are tagged "Player": the edge sensor scores whatever leaves it
// untagged, and the blade reaches into it at the edge.
void AddSolid(Transform& parent, const std::string& name, Vector3 centre, Vector3 size) {
    GameObject* go = GameObject::Create(name, &parent);
    go->SetTag("Player");
    go->transform().SetLocalPosition(centre);
    go->AddComponent<BoxCollider>()->size = size;
}

GameObject* BuildBulldozer(const Looks& looks) {
    GameObject* dozer = GameObject::Create("Bulldozer");
    dozer->SetTag("Player");
    dozer->transform().SetPosition({0.0f, 0.0f, -6.0f});
    if (auto model = LoadModel("bulldozer")) {
        model->BuildUnder(dozer->transform(), looks.colours, looks.atlas);
        for (const char* name : {"TrackL", "TrackR"}) {
            // The lookup goes by name, so it works only after BuildUnder has made the parts. A
            // track that isn't found is passed over and the bulldozer simply lacks its tread
            // animation.
            GameObject* track = GameObject::Find(name);
            if (!track) continue;
            track->AddComponent<Animator>(TreadController(name));
            track->AddComponent<Track>();
        }
    }
    // Moved by its transform; the kinematic body lets the blade shove the rocks.
    dozer->AddComponent<Rigidbody>()->isKinematic = true;
    // The three boxes are made even when the model is missing, so the bulldozer can still push.
    // The blade's box is 2.8 wide against 2.1 for the tracks and its front lies at 1.7 + 0.18 =
    // 1.88, ahead of the rest, so the blade meets a rock first when driving forward.
    AddSolid(dozer->transform(), "Hull", {0.0f, 1.0f, -0.1f}, {1.3f, 1.9f, 2.2f});
    AddSolid(dozer->transform(), "Tracks", {0.0f, 0.36f, -0.05f}, {2.1f, 0.72f, 2.4f});
    AddSolid(dozer->transform(), "BladeBox", {0.0f, 0.5f, 1.7f}, {2.8f, 1.0f, 0.36f});
    auto* engine = dozer->AddComponent<AudioSource>();
    engine->clip = AudioClip::LoadAsset("sounds/arcade_engine_loop.ogg");
    engine->loop = true;
    // The loop doesn't start by itself when the scene is built.
    engine->playOnAwake = false;
    engine->volume = 0.45f;
    auto* drive = dozer->AddComponent<Bulldozer>();
    drive->Vmax = ls::kVmax;
    drive->Vrot = ls::kVrot;
    drive->minPitch = ls::kMinPitch;
    drive->maxPitch = ls::kMaxPitch;
    return dozer;
}

// Takes the bulldozer by reference because the rig keeps pointers to its transform: it has to
// exist already and must outlive the camera's use of it.
void BuildCamera(GameObject& dozer) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 12.0f, -20.0f});
    Camera* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 55.0f;
    camera->farClipPlane = 300.0f;
    camera->backgroundColor = kSky;
    eye->AddComponent<AudioListener>();
    auto* rig = eye->AddComponent<FollowCamera>();
    rig->target = &dozer.transform();
    rig->ignoreBelow = &dozer.transform();
    // The same formula as the slider's: a start value of 0.2 gives a distance of 12, within a
    // range of 10 to 20 for values from 0 to 1.
    rig->distance = 10.0f + 10.0f * ls::kCameraSlider;
    rig->height = ls::kCameraHeight;
    rig->lookAtOffset = {0.0f, 1.0f, 3.5f};
    rig->positionSmoothTime = 0.25f;
    rig->rotationSmoothTime = 0.45f;
    eye->AddComponent<CamAdjust>();
}

// The object tagged "Exec": the game, its runner, the level's goal and the controls' input.
void BuildExec(int level, const ls::Level& settings, const Looks& looks) {
    GameObject* exec = GameObject::Create("Exec");
    exec->SetTag("Exec");
    auto* canvases = exec->AddComponent<Canvases>();
    level_parts::MakeCanvasTemplates(*canvases, level);
    auto* goal = exec->AddComponent<LevelGoal>();
    goal->level = level;
    goal->target_score = settings.target_score;
    auto* run = exec->AddComponent<Exec>();
    run->rocksLimit = settings.rocksLimit;
    run->spawnTime = settings.spawnTime;
    run->rocksPfb = RockTemplates(settings.mix, looks);
    exec->AddComponent<MiniGame1>();
    // Until the shell's way back asks first, Escape goes straight back to the world.
    level_parts::BuildDrivingControls(*exec->AddComponent<ArcadeInput>());
}

}  // namespace

void BuildLevelScene(Scene& scene, int level) {
    // The app's part: Escape asks "back to menu?", the levels' music, the settings.
    AddLevelShell();
    AddAdverts(scene);
    // The clamp must come before the table is indexed: 0 becomes 1 and 7 becomes 3, the last
    // level. Levels count from 1 and the array from 0, hence the subtraction.
    if (level < 1) level = 1;
    if (level > ls::kLevelCount) level = ls::kLevelCount;
    const ls::Level& settings = ls::kLevels[static_cast<size_t>(level - 1)];
    UiSound::click = AudioClip::LoadAsset("sounds/ui_click.ogg");
    Looks looks = MakeLooks();
    BuildSunAndSky();
    BuildPlatform(looks);
    BuildEdgeSensor();
    GameObject* dozer = BuildBulldozer(looks);
    BuildCamera(*dozer);
    BuildExec(level, settings, looks);
}

}  // namespace by
