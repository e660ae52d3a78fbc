/*
 * Maps each chunk origin to the chunks listed there, in the order they were added. Add and Remove
 * change the map together with the chunk's own listing_, which tells Remove where to look. At and
 * All test Findable on each call, so a deactivated chunk stays listed but is passed over.
 */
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

// Going through uint32_t keeps a negative z from sign-extending over x's half: (-16, 32) gives
// 0xFFFFFFF000000020.
uint64_t Key(int x, int z) {
    return static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(z);
}

std::unordered_map<uint64_t, std::vector<Chunk*>>& Listed() {
    static std::unordered_map<uint64_t, std::vector<Chunk*>> chunks;
    return chunks;
}

// As a search of the loaded scenes by name would find it.
bool Findable(const Chunk& c, Engine& engine) {
    const GameObject& go = c.gameObject();
    if (!go.activeInHierarchy()) return false;
    return go.scene() == &engine.activeScene() || go.scene() == &engine.persistentScene();
}

}  // namespace

Chunk* LoadedChunks::At(int originX, int originZ) {
    auto& listed = Listed();
    auto it = listed.find(Key(originX, originZ));
    if (it == listed.end()) return nullptr;
    Engine& engine = Engine::Instance();
    for (Chunk* c : it->second)
        if (Findable(*c, engine)) return c;
    return nullptr;
}

std::vector<Chunk*> LoadedChunks::All() {
    std::vector<Chunk*> all;
    Engine& engine = Engine::Instance();
    for (const auto& [key, chunks] : Listed()) {
        for (Chunk* c : chunks) {
            if (!Findable(*c, engine)) continue;
            all.push_back(c);
            // One chunk per origin, the same one At would return.
            break;
        }
    }
    return all;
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
    // Keeps the order of the rest, on which At's choice of the first started depends.
    v.erase(std::remove(v.begin(), v.end(), &chunk), v.end());
    // Drops emptied origins, so the map doesn't grow with every place visited.
    if (v.empty()) listed.erase(it);
}

}  // namespace by
