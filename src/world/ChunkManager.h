#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace by {

class Chunk;
class GameObject;

// Keeps a round patch of chunks alive around the player: lists the missing ones nearest
// first whenever the player enters another chunk (or a refresh is asked for), removes those
// that fell outside, and creates the listed ones one per spawn interval.
class ChunkManager : public Component {
  public:
    GameObject* player = nullptr;
    Template chunk_template;
    int chunk_x_size = 0;
    int chunk_z_size = 0;
    GameObject* chunks_transform = nullptr;
    Vector3 current_chunk;
    Vector3 previous_chunk;
    Vector3 current_chunk_norm;
    std::vector<Vector3> chunk_spawn_list;
    float spawn_pace_secs = 0.0f;
    int chunks_by_chunks = 1;
    bool need_refresh = true;
    bool keep_spawning = true;
    // Chunks this many chunks or fewer from the player's, on either axis, are built whole as
    // they start; those farther out in parts over the next frames (ChunkBuilds), nearest the
    // player first. At -1 all are built in parts; unset, all whole.
    int whole_build_reach = kAllWhole;
    // Chunks this many chunks or fewer from the player's, on either axis, keep their mesh
    // lists on the CPU once drawn (Chunk::keep_mesh_lists); the others let them go. Unset,
    // all keep them.
    int keep_lists_reach = kAllWhole;
    // Above 0, the chunks within keep_lists_reach keep their lists only from an edit until
    // this many seconds pass without one (Chunk::keep_lists_after_edit_secs), and let them go
    // like the others while nobody edits them.
    float keep_lists_after_edit_secs = 0.0f;
    static constexpr int kAllWhole = 1 << 20;

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    // Positions farther out on x or z than this are not streamed (chunk origins stay far
    // inside the integer range).
    static constexpr float kFarthest = 1.0e9f;

    // The patch radius in chunks.
    int Radius() const { return (chunks_by_chunks - 1) / 2; }

  private:
    void Refresh();
    void DestroyFarChunks(int radius);
    // How many chunks the origin lies from the player's chunk, on the farther axis.
    float ChunksAway(Vector3 origin) const;
    // Whether a chunk at this origin keeps its mesh lists, the player being where they are.
    bool KeepsLists(Vector3 origin) const;
    // Gives a chunk the keeping of lists of where it lies: always, after edits, or never.
    void SetKeeping(Chunk& chunk) const;
    Routine SpawnChunk();

    bool settled_ = false;  // nothing left to make or build as of the last update
};

}  // namespace by
