#include "world/LoadedChunks.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "world/Chunk.h"

namespace by {

namespace {

uint64_t Key(int x, int z) {
    return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(z);
}

std::unordered_map<uint64_t, std::vector<Chunk*>>& Listed() {
    static std::unordered_map<uint64_t, std::vector<Chunk*>> chunks;
    return chunks;
}

}  // namespace

Chunk* LoadedChunks::At(int originX, int originZ) {
    auto& listed = Listed();
    auto it = listed.find(Key(originX, originZ));
    if (it == listed.end()) return nullptr;
    Engine& engine = Engine::Instance();
    for (Chunk* c : it->second) {
        // As a search of the loaded scenes by name would find it.
        const GameObject& go = c->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (go.scene() != &engine.activeScene() && go.scene() != &engine.persistentScene())
            continue;
        return c;
    }
    return nullptr;
}

void LoadedChunks::Add(Chunk& chunk, int originX, int originZ) {
    Remove(chunk);  // started again elsewhere
    Listed()[Key(originX, originZ)].push_back(&chunk);
    chunk.listing_.listed = true;
    chunk.listing_.x = originX;
    chunk.listing_.z = originZ;
}

void LoadedChunks::Remove(Chunk& chunk) {
    if (!chunk.listing_.listed) return;
    chunk.listing_.listed = false;
    auto& listed = Listed();
    auto it = listed.find(Key(chunk.listing_.x, chunk.listing_.z));
    if (it == listed.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), &chunk), v.end());
    if (v.empty()) listed.erase(it);
}

}  // namespace by
