#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "editing/CellSplit.h"
#include "editing/EditHistory.h"
#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "world/ChangeLog.h"

namespace by {

class Chunk;
class GameObject;
class Image;
class Vehicle;
struct RaycastHit;

// The world scene's block editing controller: every change the player makes to the block world
// goes through it. It adds the chosen block in front of the aimed face, deletes or rotates the
// aimed block, fills boxes, and keeps the change log of the world, which chunks replay over
// their terrain. It also shows the context buttons for the object under the crosshair.
class AddDelCubes : public Component {
  public:
    static inline AddDelCubes* instance = nullptr;
    static inline const RunStateReset runStateReset{"AddDelCubes", [] { instance = nullptr; }};

    Image* img_crosshair = nullptr;
    float ray_length = 0.0f;
    int current_block = 1;  // only the low 8 bits reach cells and records
    float add_distance = 0.0f;
    float force = 0.0f;
    GameObject* btn_push = nullptr;
    GameObject* btn_talk = nullptr;
    GameObject* btn_get_in_car = nullptr;
    GameObject* btn_get_out_car = nullptr;
    GameObject* btn_remove = nullptr;  // shown on any placed object but the car being ridden
    bool in_car = false;
    Vehicle* current_car = nullptr;
    ChangeLog changes;

    void Awake() override;
    void OnDestroy() override;
    // The context buttons, every frame.
    void Update() override;

    // The current block in front of the aimed face; refused when that cell is too near the
    // player.
    void AddCube();
    // The current block at a world cell, without aim or distance check.
    void AddCube(int x, int y, int z);
    // Fills every cell of the box between the corners (both included, truncated toward zero)
    // with block num, y outermost, then z, then x; each touched chunk is rebuilt once at the end.
    void BoxOfCubes(Vector3 v1, Vector3 v2, int num);
    // One block at a world cell, for PlaceBlocks.
    struct BlockAt {
        int x = 0, y = 0, z = 0;
        uint8_t block = 0;
    };
    // Writes many cells as one undoable step, unturned (an imported model), in the given order;
    // each touched chunk is rebuilt once. Cells outside the chunks' height or in chunks not
    // loaded are left alone and counted in skipped. Returns how many cells were written.
    long PlaceBlocks(const std::vector<BlockAt>& cells, long& skipped);
    // The aimed block goes (a plant standing on it goes first).
    void DelCube();
    // The aimed block turns a quarter turn about the vertical.
    void RotateCube();

    // A placed object, character or car at the aimed cell: objects on the middle of its floor,
    // turned to face the player; characters and cars at its corner.
    void AddItem(int number);
    void AddItemNPC(int number);
    // Pushes the aimed object (one with a rigid body) along the view, at the point aimed at.
    void AddForce();
    // The aimed character says one of its sayings.
    void Talk();
    // Into the aimed car: the player sits at its seat and carries it; out again with a hop.
    void GetInCar();
    void GetOutCar();
    // Takes the aimed placed object out of the world; false when none is aimed at (or it is
    // the car being ridden).
    bool RemoveAimedObject();

    // Records one edit of a cell: its earlier record goes, the new one ends the log.
    void DoChange(Vector3 pos, Vector2 chunk, uint8_t block, uint8_t rot);

    // Undo and redo of the player's edits; a box fill is one step. Both write through
    // DoChange, so a save afterwards holds what is shown.
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;

    // What the context buttons show for an aimed object: push for a placed object with a rigid
    // body that does not talk, talk for a talker, get in for a car while walking, get out while
    // riding.
    struct ContextButtons {
        bool push = false, talk = false, get_in = false, get_out = false, remove = false;
    };
    static ContextButtons DecideContextButtons(const GameObject* aimed, bool in_car);

    // The cells a box fill could not set (outside the height or in chunks not loaded) in the
    // last fill.
    int last_box_skipped = 0;

  private:
    // Writes one cell of a loaded chunk and records it; false when the cell lies outside the
    // chunk's height. The chunk is rebuilt by the caller.
    bool SetCell(Chunk& chunk, const CellSplit& cell, uint8_t block, uint8_t rot);
    // The current block into a cell of a loaded chunk, as one undoable step.
    void PlaceCurrentBlock(const CellSplit& cell);
    // The loaded chunk with this origin, or null.
    static Chunk* FindChunk(Vector2 origin);
    // The chunk of a hit on a chunk or its transparent child; null for anything else.
    static Chunk* HitChunk(const RaycastHit& hit);
    bool Aim(RaycastHit& hit) const;
    // The aimed block's chunk and cell (behind the aimed face); null when no block is aimed at.
    Chunk* AimedBlock(CellSplit& cell) const;
    bool AimAtObject(RaycastHit& hit) const;
    void PlaceObject(int number, bool npc);
    int ChunkSizeX() const;
    int ChunkSizeZ() const;
    void ApplyStep(const EditStep& step, bool undo);

    EditHistory history_;
    // A box fill's records and what its cells held, kept for their capacity.
    std::vector<Change> run_;
    struct BoxCell {
        uint8_t block = 0, rot = 0;
        bool set = false;
    };
    std::vector<BoxCell> box_;
    std::vector<long> originX_;
};

}  // namespace by
