/*
 * Assembles the playable world in one pass, creating the objects, hanging their components on them
 * and handing each the pointers it needs. The order matters: the materials and the player come
 * first because the world core takes both, and the sun must exist before the interface, which is
 * given the main light. Terrain settings are copied from world_settings into GameCore and
 * ChunkManager, and the chunk template carries the materials to each chunk built from it. The
 * later steps work on the core's object and on the panels that BuildGameInterface returns.
 */
#include "scenes/GameScene.h"

#include <string>

#include "ads/MyAdmobBanner.h"
#include "editing/AddDelCubes.h"
#include "persistence/SaveKeys.h"
#include "persistence/Saves.h"
#include "platform/app/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSound.h"
#include "scenes/Adverts.h"
#include "scenes/CommandLineStart.h"
#include "scenes/GameEditing.h"
#include "scenes/GameInterface.h"
#include "scenes/GameInventory.h"
#include "scenes/GameObjects.h"
#include "scenes/GamePlayer.h"
#include "scenes/GamePlayerControls.h"
#include "scenes/GameStructures.h"
#include "scenes/WorldSettings.h"
#include "ui/MenuMusic.h"
#include "world/BlockSounds.h"
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/GameCore.h"
#include "world/GlobalVars.h"
#include "world/ShapeModel.h"
#include "world/SingleBlocks.h"
#include "world/ViewFog.h"

namespace by {

namespace {

// Passed to the player's builder and used as the fog colour. The two should stay equal, or distant
// land would fade to a different colour from the one behind it.
constexpr Color kSky = Color::Hex(0x9cc9ee);

// The set that chunks and the inventory draw with. All four hold the same atlas texture and differ
// in kind and shadow casting.
struct WorldMaterials {
    MaterialPtr blocks;  // cubes, leaves and windows (cut out), shaped blocks
    MaterialPtr water;   // see-through surfaces
    MaterialPtr plants;  // cut-out sprites
    MaterialPtr inventory;
};

MaterialPtr AtlasMaterial(const std::string& name, MaterialKind kind, const TexturePtr& atlas) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->kind = kind;
    m->mainTexture = atlas;
    return m;
}

// The atlas is loaded once and shared. If it can't be loaded the materials are still made, with a
// null texture.
WorldMaterials MakeWorldMaterials() {
    TexturePtr atlas = Texture::LoadAsset("textures/atlas.png");
    // Nearest sampling keeps the texels sharp and stops neighbouring tiles of the atlas from
    // blending into each other at block edges.
    if (atlas) atlas->filter = FilterMode::Nearest;
    WorldMaterials m;
    m.blocks = AtlasMaterial("blocks", MaterialKind::Cutout, atlas);
    m.water = AtlasMaterial("water", MaterialKind::Transparent, atlas);
    m.water->castShadows = false;
    m.plants = AtlasMaterial("plants", MaterialKind::Cutout, atlas);
    m.plants->castShadows = false;
    m.inventory = AtlasMaterial("inventory", MaterialKind::Unlit, atlas);
    return m;
}

// Makes a child with its own filter and renderer, since a renderer here draws with one material
// and a chunk needs three. The mesh is left unset for the chunk to supply.
GameObject* AddDrawnChild(GameObject& parent, const std::string& name,
                          const MaterialPtr& material) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->SetTag("ChunkTransparent");
    child->AddComponent<MeshFilter>();
    child->AddComponent<MeshRenderer>()->material = material;
    return child;
}

// Every chunk: its cells and meshes on the root (drawn and collided with), the water surfaces
// and the plants on two children of their own.
Template MakeChunkTemplate(const WorldMaterials& materials) {
    // The materials are captured by value. Their shared pointers stay alive inside the template
    // after the building function has returned, and the chunks made from it share them instead of
    // copying.
    return Template("Chunk", [materials](GameObject& root) {
        root.SetTag("Chunk");
        root.AddComponent<MeshFilter>();
        root.AddComponent<MeshRenderer>()->material = materials.blocks;
        // Chunk meshes keep exact bounds: a chunk nothing comes near is never cooked.
        root.AddComponent<MeshCollider>()->cookWhenReached = true;
        Chunk* chunk = root.AddComponent<Chunk>();
        // The same constant goes to GameCore::chunk_y_size in SetTerrain, so the chunk and the
        // core agree on the height of a column.
        chunk->size_y = world_settings::chunk_y_size;
        chunk->water = AddDrawnChild(root, "water", materials.water);
        chunk->other_transparent = AddDrawnChild(root, "other_transparent", materials.plants);
    });
}

void BuildSunAndSky() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    Light* light = sun->AddComponent<Light>();
    light->color = Color::Hex(0xfff4e0);
    light->intensity = 0.85f;
    light->shadows = LightShadows::None;  // the options switch turns them on
    RenderSettings::ambientLight = Color(0.44f, 0.47f, 0.54f);
    RenderSettings::fog = true;
    RenderSettings::fogColor = kSky;
    RenderSettings::fogStartDistance = 45.0f;
    RenderSettings::fogEndDistance = 85.0f;
}

// Copies the world's constants into the core, so that a change of terrain is made in
// world_settings and not here.
void SetTerrain(GameCore& core) {
    namespace ws = world_settings;
    core.seed = ws::seed;
    core.chunk_x_size = ws::chunk_x_size;
    core.chunk_y_size = ws::chunk_y_size;
    core.chunk_z_size = ws::chunk_z_size;
    core.height_scale = ws::height_scale;
    core.detail_scale = ws::detail_scale;
    core.base_y = ws::base_y;
    core.level_snow = ws::level_snow;
    core.level_grass = ws::level_grass;
    core.level_water = ws::level_water;
    core.rebuild_share_ms = ws::rebuild_share_ms;
    core.stream_work_per_frame = ws::stream_work_per_frame;
    // The flat centre starts switched off, though its size and height are filled in just below.
    core.flat_center = false;
    core.flat_center_size = ws::flat_center_size;
    core.flat_center_height = ws::flat_center_height;
    core.flat_center_override = false;
}

void SetCatalogue(GameCore& core, const WorldMaterials& materials) {
    // A missing blocks.txt gives an empty catalogue text here, not a stop while the scene is
    // built.
    core.uvfile = Assets::ReadText("blocks.txt").value_or("");
    core.uvsize = 16;
    core.inventory_material = materials.inventory;
}

void AddShapeTemplates(GameObject& world) {
    SingleBlocks* shapes = world.AddComponent<SingleBlocks>();
    // The names become paths such as models/chair.obj. The meshes are appended in this order,
    // chair first and books last, so reordering the names changes each shape's index.
    for (const char* name : {"chair", "table", "fence", "books"})
        shapes->meshes.push_back(LoadShapeModel(std::string("models/") + name + ".obj"));
}

// The one object that carries the world's core components, which reach each other there.
void BuildWorldCore(GameObject* player, const WorldMaterials& materials) {
    // Chunks get an object of their own, apart from the world's components, and the streamer
    // receives it as chunks_transform.
    GameObject* chunks = GameObject::Create("Chunks");
    GameObject* world = GameObject::Create("World");
    GameCore* core = world->AddComponent<GameCore>();
    SetCatalogue(*core, materials);
    SetTerrain(*core);
    core->player = player;
    world->AddComponent<AddDelCubes>();
    ChunkManager* streamer = world->AddComponent<ChunkManager>();
    // The core and the streamer must be given the same player, as both hold their own pointer to
    // it.
    streamer->player = player;
    streamer->chunk_template = MakeChunkTemplate(materials);
    streamer->chunks_transform = chunks;
    streamer->spawn_pace_secs = world_settings::spawn_pace_secs;
    streamer->chunks_by_chunks = world_settings::chunks_by_chunks;
    streamer->whole_build_reach = world_settings::whole_build_reach;
    streamer->keep_lists_reach = world_settings::keep_lists_reach;
    streamer->keep_lists_after_edit_secs = world_settings::keep_lists_after_edit_secs;
    ViewFog* fog = world->AddComponent<ViewFog>();
    fog->streamer = streamer;
    // Taken from the same level_grass as the core's terrain, so the fog's ground moves with it
    // when that constant changes.
    fog->ground_y = static_cast<float>(world_settings::level_grass);
    fog->start_fraction = world_settings::fog_start_fraction;
    AddShapeTemplates(*world);
    world->AddComponent<Saves>();
    BuildStructures(*world);
    world->AddComponent<SaveKeys>();
    world->AddComponent<CommandLineStart>();
}

}  // namespace

// Runs once for each opening of the scene. Static state such as the game state outlives a scene,
// so it has to be set again here.
void BuildGameScene(Scene& scene) {
    // A world scene opened again (from the menu) starts at its title, as the first time.
    GlobalVars::gamestate = GlobalVars::GAME_READY;
    WorldMaterials materials = MakeWorldMaterials();
    GameObject* player = BuildPlayer(kSky);
    BuildSunAndSky();
    BuildWorldCore(player, materials);
    // BuildWorldCore returns nothing, so the core is looked up by its type. The lines below use it
    // without a null check and therefore depend on that call having been made.
    GameCore* core = FindObjectOfType<GameCore>();
    UiSound::click = AudioClip::LoadAsset("sounds/ui_click.ogg");
    // Decoded while the scene loads, not at the first footstep or edit.
    BlockSounds::Preload();
    GameObject::Create("Menu music")->AddComponent<MenuMusic>();
    GameInterface ui = BuildGameInterface(*core, Light::main());
    // The interface is built after the core, so the core's pointers to its message and back button
    // are filled in here.
    core->message = ui.message;
    core->btn_backtogame = ui.btn_backtogame;
    // Relies on BuildWorldCore having put Saves on the core's own object.
    core->gameObject().GetComponent<Saves>()->load_buttons = ui.load_buttons;
    BuildTouchControls(*ui.pnl_running);
    BuildEditing(core->gameObject(), *ui.pnl_running);
    BuildObjects(core->gameObject(), *ui.pnl_running);
    BuildInventory(*core, *ui.manage_ui, ui.canvas->transform(), *ui.pnl_running,
                   *ui.pnl_inventory);
    // Under water the screen takes the water's colour, beneath every panel and control.
    Image* tint = UiBuilder::MakeImage(&ui.canvas->transform(), "underwater", Place::Fill(),
                                       nullptr, world_settings::underwater_tint);
    // The tint fills the whole canvas, so as a raycast target it could take the touches meant for
    // the look area and the buttons.
    tint->raycastTarget = false;
    // Siblings are drawn in order and the tint is made after the panels. Without this move it
    // would be drawn over them.
    tint->transform().SetAsFirstSibling();
    if (auto* fog = core->gameObject().GetComponent<ViewFog>()) {
        // The fog component gets the tint's object and the matching fog colour together, so the
        // overlay and the distance can change as one.
        fog->underwater_tint = &tint->gameObject();
        fog->underwater_color = world_settings::underwater_fog_color;
    }
    // The banner shows with the title and goes while a world is played, so it never covers
    // the controls and the bar.
    AddBanner(scene);
    // Both components sit on the title panel itself, so the banner follows that panel being
    // switched on and off and needs no call from the game's code.
    ui.pnl_title->gameObject().AddComponent<ShowBannerOnEnable>();
    ui.pnl_title->gameObject().AddComponent<HideBannerOnDisable>();
    // Top right: the title's top-left corner holds the settings and the menu.
    AddPrivacyButton(ui.pnl_title, Place::At({1, 1}, {-20, -20}, {260, 64}));
}

}  // namespace by
