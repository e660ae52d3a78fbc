#include "persistence/ImportWhenReady.h"

#include "persistence/ModelImport.h"
#include "platform/core/Object.h"
#include "world/ChunkManager.h"
#include "world/GlobalVars.h"

namespace by {

void ImportWhenReady::Update() {
    if (GlobalVars::gamestate != GlobalVars::GAME_RUNNING) return;
    ++frames_;
    ChunkManager* streamer = FindObjectOfType<ChunkManager>();
    bool ready = streamer && !streamer->need_refresh && streamer->chunk_spawn_list.empty();
    // A frame for the player to be placed and the streamer to list what is missing.
    if (frames_ < 3 || (!ready && frames_ < max_frames)) return;
    ModelImport::ImportFile(path);
    Destroy(this);
}

}  // namespace by
