#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/app/FreedMemory.h"
#include "platform/core/Time.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/FrameStats.h"
#include "platform/render/MeshFilter.h"
#include "tests/world/WorldFixture.h"
#include "world/ChunkBuilds.h"
#include "world/ChunkCoordinates.h"
#include "world/ChunkMesher.h"

namespace by {
namespace {

using StreamingTest = test::WorldTest;

std::set<std::string> ChunkNames() {
    std::set<std::string> names;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Chunk")) names.insert(go->name());
    return names;
}

// The chunks whose grid offset (i, j) from the centre chunk has i*i + j*j <= n*n.
std::set<std::string> Circle(int centreX, int centreZ, int n) {
    std::set<std::string> names;
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j)
            if (i * i + j * j <= n * n) names.insert(ChunkName(centreX + 25 * i, centreZ + 25 * j));
    return names;
}

TEST_F(StreamingTest, APatchOfSevenFillsACircleOf29ChunksNearestFirst) {
    core->StartEmptyWithSeed(11);
    Step();  // lists the patch
    ASSERT_EQ(streamer->chunk_spawn_list.size(), 29u);
    Step();
    EXPECT_EQ(ChunkNames(), std::set<std::string>{"0 0"});
    Step(4);
    EXPECT_EQ(ChunkNames(), Circle(0, 0, 1));
    Step(4);
    std::set<std::string> nine = Circle(0, 0, 1);
    for (const char* d : {"25 25", "-25 25", "25 -25", "-25 -25"}) nine.insert(d);
    EXPECT_EQ(ChunkNames(), nine);
    Step(30);
    EXPECT_EQ(ChunkNames(), Circle(0, 0, 3));
    EXPECT_EQ(ChunkNames().count("75 0"), 1u);   // offset (3, 0) is in
    EXPECT_EQ(ChunkNames().count("50 75"), 0u);  // offset (2, 3) is out
    GameObject* any = GameObject::Find("25 -25");
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->transform().parent(), &GameObject::Find("Chunks")->transform());
    EXPECT_EQ(any->transform().position(), Vector3(25, 0, -25));
}

TEST_F(StreamingTest, APositionThatIsNotANumberOrTooFarKeepsThePatch) {
    core->StartEmptyWithSeed(11);
    Step(40);
    const std::set<std::string> patch = ChunkNames();
    ASSERT_EQ(patch, Circle(0, 0, 3));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Vector3 bad : {Vector3{nan, 10, 0}, Vector3{0, 10, inf}, Vector3{-inf, 10, 0},
                        Vector3{3.0e9f, 10, 0}, Vector3{0, 10, -1.0e30f}}) {
        player->transform().SetPosition(bad);
        Step(3);
        EXPECT_EQ(ChunkNames(), patch) << bad.x << " " << bad.z;
        EXPECT_EQ(streamer->current_chunk, Vector3::zero());
    }
    // Back on the ground, streaming goes on as before.
    player->transform().SetPosition({60, 10, 0});
    Step(60);
    EXPECT_EQ(ChunkNames().count("125 0"), 1u);
}

TEST_F(StreamingTest, ThePatchSideSetsTheCircleRadius) {
    struct Case {
        int side;
        size_t chunks;
    };
    for (Case c : {Case{1, 1}, Case{2, 1}, Case{3, 5}, Case{5, 13}, Case{6, 13}, Case{7, 29}}) {
        streamer->chunks_by_chunks = c.side;
        core->StartEmptyWithSeed(3);
        Step(40);
        EXPECT_EQ(ChunkNames().size(), c.chunks) << "side " << c.side;
    }
}

TEST_F(StreamingTest, CrossingIntoTheNextChunkDropsTheFarOnesAndListsOnlyTheMissing) {
    core->StartEmptyWithSeed(12);
    Step(35);
    ASSERT_EQ(ChunkNames(), Circle(0, 0, 3));
    streamer->keep_spawning = false;
    Step();  // the routine ends
    player->transform().SetPosition({30, 40, 2});
    Step();
    EXPECT_EQ(streamer->current_chunk, Vector3(25, 0, 0));
    EXPECT_EQ(streamer->chunk_spawn_list.size(), 7u);
    std::set<std::string> kept = ChunkNames();
    EXPECT_EQ(kept.size(), 29u - 7u);
    for (const std::string& name : kept) EXPECT_EQ(Circle(25, 0, 3).count(name), 1u) << name;
    EXPECT_EQ(kept.count("-75 0"), 0u);
    EXPECT_EQ(kept.count("0 75"), 0u);
    for (Vector3 origin : streamer->chunk_spawn_list)
        EXPECT_EQ(kept.count(ChunkName(static_cast<int>(origin.x), static_cast<int>(origin.z))),
                  0u);
    // Nearest first: the closest of the new ones lie at offsets (2, +-1) from the new centre.
    Vector3 first = streamer->chunk_spawn_list.front() - streamer->current_chunk;
    EXPECT_FLOAT_EQ(first.sqrMagnitude(), 5.0f * 25 * 25);
}

TEST_F(StreamingTest, AfterCrossingThePatchRefillsAroundTheNewChunk) {
    core->StartEmptyWithSeed(12);
    Step(35);
    player->transform().SetPosition({-0.5f, 40, 60});
    Step(30);
    EXPECT_EQ(streamer->current_chunk, Vector3(-25, 0, 50));
    EXPECT_EQ(ChunkNames(), Circle(-25, 50, 3));
    // The debug overlay names the chunk the player now stands in.
    std::vector<std::string> lines = DebugOverlay::Lines(FrameFigures{});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "chunk -25 50"), lines.end());
}

TEST_F(StreamingTest, ListedChunksBeyondTheCurrentPatchAreDroppedWhenTheirTurnComes) {
    core->StartEmptyWithSeed(13);
    Step();
    ASSERT_EQ(streamer->chunk_spawn_list.size(), 29u);
    streamer->chunks_by_chunks = 3;  // no new refresh: the old list plays out
    Step(35);
    EXPECT_EQ(ChunkNames(), Circle(0, 0, 1));
    EXPECT_TRUE(streamer->chunk_spawn_list.empty());
}

Chunk* ChunkAt(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<Chunk>() : nullptr;
}
bool Drawn(const Chunk* c) {
    auto* f = c->gameObject().GetComponent<MeshFilter>();
    return f && f->mesh && !f->mesh->empty();
}
// Whether a cast straight down onto the chunk's middle column meets something.
bool Solid(const Chunk* c) {
    RaycastHit hit;
    return Physics::Raycast(c->chunk_xyz + Vector3(12.5f, 99.5f, 12.5f), Vector3::down(), hit,
                            120.0f);
}

class StreamingBuildsTest : public test::WorldTest {
  protected:
    void AddSubsystems() override { engine->AddSubsystem(std::make_unique<PhysicsWorld>()); }
};

// Streamed chunks are built a part at a time over the frames after they were made, nearest
// the player first (the player's own before all), and only then drawn and solid.
TEST_F(StreamingBuildsTest, ChunksAwayFromThePlayerAreBuiltInPartsNearestFirst) {
    core->StartEmptyWithSeed(11);
    Step(2);
    Chunk* home = ChunkAt("0 0");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->buildingInParts()) << "made this frame, built from the next";
    EXPECT_FALSE(Drawn(home));
    Step();
    EXPECT_FALSE(home->buildingInParts());
    EXPECT_TRUE(Drawn(home));
    EXPECT_TRUE(Solid(home)) << "the ground under the player comes first";
    Step();
    Chunk* next = nullptr;
    for (const char* n : {"25 0", "-25 0", "0 25", "0 -25"})
        if (Chunk* c = ChunkAt(n)) next = c;
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->buildingInParts());
    EXPECT_FALSE(Drawn(next));
    EXPECT_FALSE(Solid(next)) << "nothing to stand on before it is built";
    // The far chunks go last: when the first ring is done, the outer ring still waits.
    int guard = 0;
    while (ChunkBuilds::waiting() > 0 && guard++ < 400) {
        Step();
        Chunk* far = ChunkAt("75 0");
        if (far && Drawn(far)) {
            for (const char* n : {"25 0", "-25 0", "0 25", "0 -25", "25 25", "-25 -25"})
                EXPECT_TRUE(Drawn(ChunkAt(n))) << n << " waited longer than a farther chunk";
            break;
        }
    }
    ChunkBuilds::Finish();
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Chunk")) {
        Chunk* c = go->GetComponent<Chunk>();
        EXPECT_FALSE(c->buildingInParts()) << go->name();
        EXPECT_TRUE(Drawn(c)) << go->name();
        EXPECT_TRUE(Solid(c)) << go->name();
    }
}

// The chunks around the player's have their colliders cooked within the frames' share, before
// anything reaches into them; those farther out wait until something does.
TEST_F(StreamingBuildsTest, TheChunksAroundThePlayersAreCookedAheadOfAnyQuery) {
    core->StartEmptyWithSeed(11);
    for (int i = 0; i < 300 && (CountChunks() < 29 || ChunkBuilds::waiting() > 0); ++i) Step();
    ASSERT_EQ(CountChunks(), 29);
    ASSERT_EQ(ChunkBuilds::waiting(), 0u);
    auto cooked = [](const char* name) {
        return ChunkAt(name)->gameObject().GetComponent<MeshCollider>()->cooked();
    };
    // The player stands at (0.5, 0.5): nothing it does reaches 24 blocks away.
    for (const char* n : {"0 0", "25 0", "0 25", "25 25", "-25 -25", "25 -25"})
        EXPECT_TRUE(cooked(n)) << n;
    for (const char* n : {"50 0", "0 -50", "75 0"}) EXPECT_FALSE(cooked(n)) << n;
}

// Without a time to keep them after edits, only the chunks around the player's keep their mesh
// lists once drawn; the farther ones let
// them go (as the renderer does once their video copies exist) and still collide, cooking from
// lists made again. Moving on, a chunk that comes near gets its lists back by a rebuild.
TEST_F(StreamingBuildsTest, ChunksAroundThePlayersKeepTheirMeshListsTheOthersLetThemGo) {
    streamer->keep_lists_reach = 1;
    streamer->keep_lists_after_edit_secs = 0.0f;  // always, edited or not
    core->StartEmptyWithSeed(11);
    for (int i = 0; i < 300 && (CountChunks() < 29 || ChunkBuilds::waiting() > 0); ++i) Step();
    ASSERT_EQ(CountChunks(), 29);
    auto mainMesh = [](const Chunk* c) { return c->gameObject().GetComponent<MeshFilter>()->mesh; };
    auto near = [](const Chunk* c, float cx) {
        return std::max(std::fabs(c->chunk_xyz.x - cx), std::fabs(c->chunk_xyz.z)) <= 25.0f;
    };
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Chunk")) {
        Chunk* c = go->GetComponent<Chunk>();
        EXPECT_EQ(c->keep_mesh_lists, near(c, 0.0f)) << go->name();
        EXPECT_EQ(mainMesh(c)->keepOnCpu, near(c, 0.0f)) << go->name();
        if (!mainMesh(c)->keepOnCpu) mainMesh(c)->ReleaseLists();  // drawn
    }
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Chunk"))
        EXPECT_TRUE(Solid(go->GetComponent<Chunk>())) << go->name();

    Chunk* coming = ChunkAt("50 0");
    Chunk* going = ChunkAt("-25 0");
    ASSERT_TRUE(coming && going);
    ASSERT_TRUE(mainMesh(coming)->listsReleased());
    player->transform().SetPosition({30.5f, 60.0f, 0.5f});
    Step(4);
    EXPECT_TRUE(coming->keep_mesh_lists);
    EXPECT_TRUE(mainMesh(coming)->keepOnCpu);
    EXPECT_FALSE(mainMesh(coming)->listsReleased()) << "built again with its lists";
    EXPECT_TRUE(Solid(coming));
    EXPECT_FALSE(going->keep_mesh_lists);
    EXPECT_FALSE(mainMesh(going)->keepOnCpu);
}

// With a time to keep them after edits, the chunks around the player's let their lists go
// like the others while nobody builds in them. An edit of one makes it keep them, so the next
// edit splices into the same mesh, until the time passes without another edit; the farther
// chunks never keep them.
TEST_F(StreamingBuildsTest, ChunksAroundThePlayersKeepTheirMeshListsOnlyWhileEdited) {
    streamer->keep_lists_reach = 1;
    streamer->keep_lists_after_edit_secs = 5.0f;
    core->StartEmptyWithSeed(11);
    for (int i = 0; i < 300 && (CountChunks() < 29 || ChunkBuilds::waiting() > 0); ++i) Step();
    ASSERT_EQ(CountChunks(), 29);
    auto mainMesh = [](const Chunk* c) { return c->gameObject().GetComponent<MeshFilter>()->mesh; };
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Chunk")) {
        Chunk* c = go->GetComponent<Chunk>();
        EXPECT_FALSE(c->keep_mesh_lists) << go->name();
        EXPECT_FALSE(mainMesh(c)->keepOnCpu) << go->name();
        mainMesh(c)->ReleaseLists();  // drawn
    }
    Chunk* near = ChunkAt("25 0");
    Chunk* far = ChunkAt("50 0");
    ASSERT_TRUE(near && far);
    EXPECT_EQ(near->keep_lists_after_edit_secs, 5.0f);
    EXPECT_EQ(far->keep_lists_after_edit_secs, 0.0f);

    const uint8_t stone = core->GetBlockIndex("stone");
    int edits = 0;
    auto edit = [&](Chunk* c) {
        c->SetBlocks(3 + edits++, 70, 4, stone);
        c->RebuildMesh();
    };
    edit(near);
    EXPECT_TRUE(near->keep_mesh_lists);
    const MeshPtr built = mainMesh(near);
    EXPECT_TRUE(built->keepOnCpu);
    EXPECT_FALSE(built->listsReleased()) << "built whole with its lists";
    Step(180);  // 3 s
    const uint64_t before = built->version();
    edit(near);
    EXPECT_EQ(mainMesh(near)->splice().fromVersion, before)
        << "the second edit is spliced into the kept lists";
    Step(240);  // 4 s after the second edit, 7 s after the first
    EXPECT_TRUE(near->keep_mesh_lists) << "each edit keeps them for the whole time again";
    Step(90);
    EXPECT_FALSE(near->keep_mesh_lists);
    EXPECT_FALSE(mainMesh(near)->keepOnCpu);
    EXPECT_TRUE(Solid(near));

    edit(far);
    EXPECT_FALSE(far->keep_mesh_lists);
    EXPECT_FALSE(mainMesh(far)->keepOnCpu);
    EXPECT_TRUE(Solid(far));

    // The player moving away takes the keeping from a chunk being edited at once.
    edit(near);
    ASSERT_TRUE(near->keep_mesh_lists);
    player->transform().SetPosition({80.5f, 60.0f, 0.5f});
    Step(4);
    EXPECT_FALSE(near->keep_mesh_lists);
    EXPECT_EQ(near->keep_lists_after_edit_secs, 0.0f);
    EXPECT_EQ(ChunkAt("50 0")->keep_lists_after_edit_secs, 5.0f);
}

// Each frame's share of the streaming work: nothing begins once the frame's work is spent
// (but its first piece), a piece that cannot be split begins only when it fits, the chunk
// made in a frame is paid from the next one, and whatever the work, every chunk is built and
// none is shown before a nearer one. A work of 1 does one piece a frame.
TEST_F(StreamingBuildsTest, EachFrameSpendsItsShareAndEveryChunkFinishesNearestFirst) {
    struct Case {
        const char* name;
        long work;
        int patch, chunks;  // chunks across the patch, chunks in its circle
    };
    const Case cases[] = {{"one piece a frame", 1, 3, 5},
                          {"less than a chunk's", 12000, 7, 29},
                          {"the shipped share", 0, 7, 29},
                          {"several chunks' worth", 200000, 7, 29}};
    const long kColumnAtMost = ChunkMesher::ColumnWork(100, 6 * 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core->stream_work_per_frame = c.work;
        streamer->chunks_by_chunks = c.patch;
        core->StartEmptyWithSeed(11);
        Step();
        const Vector3 at = core->player->transform().position();
        auto distance = [&](const Chunk* k) {
            return Vector3::Distance(k->chunk_xyz + Vector3(12.5f, 0.0f, 12.5f),
                                     Vector3(at.x, 0.0f, at.z));
        };
        std::set<const Chunk*> drawn;
        int made = CountChunks(), madeBefore = made, frames = 0;
        while ((CountChunks() < c.chunks || ChunkBuilds::waiting() > 0) && frames++ < 5000) {
            const std::set<std::string> waitedBefore = ChunkNames();  // made in frames before
            Step();
            const int madeNow = CountChunks() - made;
            made = CountChunks();
            const ChunkBuilds::Share& r = ChunkBuilds::lastShare();
            const bool ran = r.frame == static_cast<long>(Time::frameCount);
            // The share runs at the frame's start, before the frame's chunk is made: it pays
            // for the chunk of the frame before.
            if (ran) {
                EXPECT_EQ(r.creation, madeBefore * ChunkBuilds::kCreationWork) << frames;
            }
            madeBefore = madeNow;
            if (!ran) continue;  // nothing waited
            EXPECT_EQ(r.budget, ChunkBuilds::FrameWork());
            if (r.pieces > 1) {
                EXPECT_LT(r.beforeLast, r.budget) << "frame " << frames;
                if (r.lastSwept) {
                    EXPECT_LE(r.spent, r.budget + kColumnAtMost) << "frame " << frames;
                } else if (!drawn.empty()) {  // the player's own chunk is made at once
                    EXPECT_LE(r.spent, r.budget) << "frame " << frames;
                }
            }
            if (c.work == 1) {
                EXPECT_LE(r.pieces, 1);
            }
            for (GameObject* go : GameObject::FindGameObjectsWithTag("Chunk")) {
                const Chunk* k = go->GetComponent<Chunk>();
                if (!Drawn(k) || !drawn.insert(k).second) continue;
                for (GameObject* other : GameObject::FindGameObjectsWithTag("Chunk")) {
                    const Chunk* o = other->GetComponent<Chunk>();
                    if (waitedBefore.count(other->name()) && distance(o) < distance(k) - 0.01f) {
                        EXPECT_TRUE(Drawn(o)) << other->name() << " waits behind " << go->name()
                                              << ", which is farther";
                    }
                }
            }
        }
        ASSERT_EQ(CountChunks(), c.chunks);
        EXPECT_EQ(ChunkBuilds::waiting(), 0u);
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Chunk")) {
            EXPECT_TRUE(Drawn(go->GetComponent<Chunk>())) << go->name();
            EXPECT_TRUE(Solid(go->GetComponent<Chunk>())) << go->name();
        }
    }
}

// An edit of a chunk still waiting builds it whole at once, and a chunk that goes while it
// waits leaves the queue behind it.
TEST_F(StreamingBuildsTest, AnEditOrTheEndOfAWaitingChunkTakesItOutOfTheQueue) {
    core->StartEmptyWithSeed(11);
    Step(6);
    Chunk* waiting = nullptr;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Chunk"))
        if (go->GetComponent<Chunk>()->buildingInParts()) waiting = go->GetComponent<Chunk>();
    ASSERT_NE(waiting, nullptr);
    const size_t before = ChunkBuilds::waiting();
    waiting->SetBlocks(3, 80, 3, core->GetBlockIndex("stone"));
    waiting->RebuildMesh();
    EXPECT_FALSE(waiting->buildingInParts());
    EXPECT_TRUE(Drawn(waiting));
    EXPECT_EQ(ChunkBuilds::waiting(), before - 1);
    // A new world lets every chunk go, those waiting among them.
    core->StartEmptyWithSeed(12);
    Step(2);
    EXPECT_LE(ChunkBuilds::waiting(), 1u) << "only the new world's chunks wait";
    ChunkBuilds::Finish();
    EXPECT_TRUE(Drawn(ChunkAt("0 0")));
}

// Once the patch has filled (nothing left to make or build), the memory the stream freed is
// asked back, once; not in the frames while it fills, nor while it stays full, and again once
// it has filled after the player moved on.
TEST_F(StreamingBuildsTest, AFilledPatchAsksOnceForTheFreedMemoryToGoBack) {
    std::vector<long> returned;  // the frames after which the host would hand it back
    FreedMemory::SetReturner([&] { returned.push_back(Time::frameCount); });
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            FreedMemory::ReturnIfAsked();  // as the host does after each frame
        }
    };
    auto streaming = [&] {
        return !streamer->chunk_spawn_list.empty() || ChunkBuilds::waiting() > 0;
    };
    core->StartEmptyWithSeed(11);
    frames(2);
    ASSERT_TRUE(streaming());
    for (int i = 0; i < 300 && streaming(); ++i) {
        EXPECT_TRUE(returned.empty()) << "while it fills, frame " << Time::frameCount;
        frames(1);
    }
    ASSERT_FALSE(streaming());
    ASSERT_EQ(CountChunks(), 29);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0], Time::frameCount) << "in the frame it filled";
    frames(20);
    EXPECT_EQ(returned.size(), 1u) << "a full patch asks no more";

    player->transform().SetPosition({30.5f, 60.0f, 0.5f});
    frames(1);
    ASSERT_TRUE(streaming());
    for (int i = 0; i < 300 && streaming(); ++i) frames(1);
    EXPECT_EQ(returned.size(), 2u);
}

TEST_F(StreamingTest, WithSpawningOffNoChunkIsEverMade) {
    streamer->keep_spawning = false;
    core->StartEmptyWithSeed(14);
    Step(40);
    EXPECT_EQ(CountChunks(), 0);
    EXPECT_EQ(streamer->chunk_spawn_list.size(), 29u);
}

}  // namespace
}  // namespace by
