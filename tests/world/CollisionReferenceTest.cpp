#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/world/WorldFixture.h"

namespace by {
namespace {

// How four chunks of generated terrain collide (rays straight down and slanted, sphere sweeps,
// a character walking a fixed path and a ball dropped onto the ground) against results written
// down from an earlier build: however the chunks' meshes and colliders are made, the world
// must collide exactly as it did.
//
// To write the reference again after a change that is meant to alter collision:
//   BLOCKYARD_WRITE_REFERENCE=1 build/release/tests/test_world --gtest_filter='CollisionRef*'
const std::string kReference =
    std::string(BLOCKYARD_SOURCE_DIR) + "/tests/world/reference/collision.txt";

class CollisionReferenceTest : public test::WorldTest {
  protected:
    void AddSubsystems() override { engine->AddSubsystem(std::make_unique<PhysicsWorld>()); }

    // The terrain of the shipped seed with a few edits of every kind a player makes.
    void BuildWorld() {
        core->seed = 4242;
        streamer->SetEnabled(false);  // only the chunks made here
        for (int x : {0, 25})
            for (int z : {0, 25}) chunks.push_back(MakeChunk(x, z));
        Chunk& c = *chunks[0];
        const uint8_t stone = core->GetBlockIndex("stone");
        for (int y = 30; y < 45; ++y) c.SetBlocks(5, y, 5, stone);  // a pillar
        for (int y = 20; y < 99; ++y) c.SetBlocks(12, y, 12, 0);    // a shaft
        const char* shaped[] = {"chair", "fence", "table", "chair"};
        for (int i = 0; i < 4; ++i) {
            const int y = SurfaceOf(c, 18, 3 + 5 * i) + 1;
            c.SetBlocks(18, y, 3 + 5 * i, core->GetBlockIndex(shaped[i]));
            c.SetBlocksRot(18, y, 3 + 5 * i, i);
        }
        for (int x = 20; x < 25; ++x)  // a wall up to the chunk's edge
            for (int y = 35; y < 38; ++y) c.SetBlocks(x, y, 20, stone);
        c.RebuildMesh();
        Step();
    }

    static int SurfaceOf(const Chunk& c, int x, int z) {
        int y = c.size_y - 1;
        while (y > 0 && c.GetBlocks(x, y, z) == 0) --y;
        return y;
    }

    static std::string Format(const char* tag, int i, bool hit, const RaycastHit& h) {
        char line[160];
        if (!hit)
            std::snprintf(line, sizeof line, "%s %d miss", tag, i);
        else
            std::snprintf(line, sizeof line, "%s %d %.5f %.4f %.4f %.4f", tag, i, h.distance,
                          h.normal.x, h.normal.y, h.normal.z);
        return line;
    }

    // Every query's result, one line each.
    std::vector<std::string> Measure() {
        std::vector<std::string> out;
        int i = 0;
        for (float x = 0.3f; x < 50.0f; x += 1.0f)
            for (float z = 0.7f; z < 50.0f; z += 1.0f, ++i) {
                RaycastHit h;
                out.push_back(
                    Format("down", i, Physics::Raycast({x, 99.5f, z}, Vector3::down(), h, 200), h));
            }
        i = 0;
        const Vector3 slants[] = {Vector3(0.4f, -1.0f, 0.25f).normalized(),
                                  Vector3(-0.7f, -0.5f, 0.3f).normalized(),
                                  Vector3(0.1f, -0.3f, -0.9f).normalized()};
        for (const Vector3& d : slants)
            for (float x = 2.1f; x < 48.0f; x += 2.3f)
                for (float z = 1.9f; z < 48.0f; z += 2.3f, ++i) {
                    RaycastHit h;
                    out.push_back(
                        Format("slant", i, Physics::Raycast({x, 24.0f, z}, d, h, 150), h));
                }
        i = 0;
        for (float x = 1.5f; x < 49.0f; x += 3.1f)
            for (float z = 0.5f; z < 49.0f; z += 3.7f, ++i) {
                RaycastHit h;
                out.push_back(
                    Format("sphere", i,
                           Physics::SphereCast({x, 99.0f, z}, 0.4f, Vector3::down(), h, 150), h));
            }
        out.push_back(Walk());
        out.push_back(Drop());
        return out;
    }

    // A capsule walking a fixed path over the hills, falling as it goes.
    std::string Walk() {
        GameObject* go = GameObject::Create("walker");
        const int top = SurfaceOf(*chunks[0], 3, 3);
        go->transform().SetPosition({3.5f, top + 2.5f, 3.5f});
        auto* cc = go->AddComponent<CharacterController>();
        Step();
        const float dt = 1.0f / 60.0f;
        const Vector3 legs[] = {{3, 0, 1}, {0, 0, 3}, {-2, 0, 2}, {3, 0, -1}, {1, 0, 3}};
        float fall = 0.0f;
        for (const Vector3& leg : legs)
            for (int f = 0; f < 120; ++f) {
                fall = cc->isGrounded() ? 1.0f : fall + 9.81f * dt;
                cc->Move(Vector3(leg.x * dt, -fall * dt, leg.z * dt));
            }
        Vector3 p = go->transform().position();
        char line[120];
        std::snprintf(line, sizeof line, "walk %.4f %.4f %.4f", p.x, p.y, p.z);
        return line;
    }

    // A ball dropped onto the pillar's side of the ground, left to settle.
    std::string Drop() {
        GameObject* go = GameObject::Create("ball");
        go->transform().SetPosition({30.3f, 90.0f, 30.6f});
        go->AddComponent<SphereCollider>()->radius = 0.5f;
        go->AddComponent<Rigidbody>();
        Step(150, 1.0f / 60.0f);
        Vector3 p = go->transform().position();
        char line[120];
        std::snprintf(line, sizeof line, "drop %.3f %.3f %.3f", p.x, p.y, p.z);
        return line;
    }

    std::vector<Chunk*> chunks;
};

// Numbers in two lines match when every word does, numbers to within a hair (the last digit
// printed).
bool SameLine(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string wa, wb;
    while (sa >> wa) {
        if (!(sb >> wb)) return false;
        if (wa == wb) continue;
        char* ea = nullptr;
        char* eb = nullptr;
        const double va = std::strtod(wa.c_str(), &ea), vb = std::strtod(wb.c_str(), &eb);
        if (*ea || *eb || std::fabs(va - vb) > 2e-3) return false;
    }
    return !(sb >> wb);
}

TEST_F(CollisionReferenceTest, TheWorldCollidesAsItDidBefore) {
    BuildWorld();
    ASSERT_EQ(CountChunks(), 4);
    const std::vector<std::string> now = Measure();
    if (std::getenv("BLOCKYARD_WRITE_REFERENCE")) {
        std::ofstream out(kReference);
        for (const std::string& line : now) out << line << '\n';
        GTEST_SKIP() << "wrote " << kReference;
    }
    std::ifstream in(kReference);
    ASSERT_TRUE(in.good()) << kReference;
    std::vector<std::string> before;
    for (std::string line; std::getline(in, line);) before.push_back(line);
    ASSERT_EQ(now.size(), before.size());
    int hits = 0, differ = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        hits += now[i].find("miss") == std::string::npos;
        if (!SameLine(now[i], before[i]) && ++differ <= 10)
            ADD_FAILURE() << "now \"" << now[i] << "\", was \"" << before[i] << "\"";
    }
    EXPECT_EQ(differ, 0);
    // The reference itself must mean something: nearly every query meets the terrain.
    EXPECT_GT(hits, static_cast<int>(now.size()) * 3 / 4);
}

}  // namespace
}  // namespace by
