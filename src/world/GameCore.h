#pragma once
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "world/BlockCatalogue.h"

namespace by {

class GameObject;

// The world scene's core: the block catalogue, the world settings, the start modes and the
// operations the scene's buttons call. Shares its scene object with AddDelCubes and
// ChunkManager, and reaches them there.
class GameCore : public Component {
  public:
    static inline GameCore* instance = nullptr;

    int seed = 0;
    int chunk_x_size = 0;
    int chunk_y_size = 0;
    int chunk_z_size = 0;
    GameObject* player = nullptr;
    Template message;
    float height_scale = 0.0f;
    float detail_scale = 0.0f;
    int base_y = 0;
    int level_snow = 0;
    int level_grass = 0;
    int level_water = 0;
    bool flat_center = false;
    int flat_center_size = 0;
    int flat_center_height = 0;
    bool flat_center_override = false;
    GameObject* btn_backtogame = nullptr;
    // A new world puts the player on open ground within this many cells of the start.
    int start_search_radius = 16;
    // Time a frame gives to rebuilding the chunks of a large edit, a part at a time
    // (ChunkRebuilds); 0 takes its default.
    float rebuild_share_ms = 0.0f;
    // Work a frame spends on the chunks streaming in, in cells swept (ChunkBuilds); 0 takes
    // its default.
    long stream_work_per_frame = 0;

    // The block catalogue: its text, the names and UV rows by block id, the atlas size in
    // cells and the material whose texture inventory items show.
    static inline std::vector<UVRow> uvtables;
    static inline const RunStateReset runStateReset{"GameCore", [] {
                                                        instance = nullptr;
                                                        uvtables.clear();
                                                    }};
    std::string uvfile;
    std::vector<std::string> block_names;
    int uvsize = 0;
    MaterialPtr inventory_material;

    void Awake() override;
    void OnDestroy() override;

    void ParseUVTables();
    // The id of the first block of this name (exact, case-sensitive), 0 for an unknown name.
    uint8_t GetBlockIndex(const std::string& str) const;

    // An empty world with a new random seed.
    void StartEmpty();
    // The same with a given seed (the command line's --seed).
    void StartEmptyWithSeed(int newSeed);
    // A world with the shipped structure, or with the builder template: the flat centre on, the
    // structure's records in the change log.
    void StartWithStructures();
    void StartWithCubesBuilder();
    // The saved world from the data folder.
    void StartGameFromSave();
    // The world into the data folder; the developer's save into the shipped structures.
    void SaveToPersistent();
    void SaveEdit();
    // Empties the change log and removes every chunk and placed object at once; the streamer
    // then makes the chunks around the player anew.
    void EraseWorld();

    void EnableBackToGameBtn();
    void ResetPrefs();
    void DelPrefs();
    void Quit();
    // A short label on the scene's "Canvas" that fades by itself.
    void ShowMessage(const std::string& str);
    // The same a line lower, for a second message shown together with another.
    void ShowMessageBelow(const std::string& str);

    // Ids that reached a chunk without a UV row are logged once each.
    void ReportMissingUVRow(uint8_t id);
    void ReportMissingShapeTemplate(int shape);

    // The menu action (Escape, a pad's Start): from the running game or the title to the exit
    // question, from any other panel back to the one before (putting the inventory bar back
    // first).
    void Update() override;

  private:
    void MakeMessage(const std::string& str, float y);
    // Set by a new world until the ground under the start is loaded and the player stands on
    // it; the column the player was put above.
    bool start_place_pending_ = false;
    Vector3 start_place_column_;
    void PlaceOnStartGround();
    std::bitset<256> reportedRows_;
    std::bitset<4> reportedShapes_;
};

}  // namespace by
