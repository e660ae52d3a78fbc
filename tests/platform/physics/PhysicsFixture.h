#pragma once
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"
#include "tests/support/TestEngine.h"

namespace by::test {

// Solid unit cells of a block grid, as a chunk holds them.
using Cells = std::set<std::tuple<int, int, int>>;

// Every cell of the box [x0, x1] x [y0, y1] x [z0, z1], bounds included.
void AddBox(Cells& cells, int x0, int y0, int z0, int x1, int y1, int z1);

// A mesh the way the chunk mesher makes one: four corners per visible face (faces between
// two solid cells left out), two clockwise triangles per quad.
MeshPtr BlockMesh(const Cells& cells);

// An engine with the physics world; one fixed step (0.02 s) per frame.
class PhysicsTest : public EngineTest {
  protected:
    void SetUp() override;

    void StepFixed(int frames = 1) { Step(frames, 0.02f); }

    // A chunk-like object: a mesh collider of these cells at origin, tagged "Chunk".
    GameObject* MakeChunk(const Cells& cells, Vector3 origin = Vector3::zero(),
                          const std::string& name = "0 0");
    // A fixed box collider centred at pos.
    GameObject* MakeBox(Vector3 pos, Vector3 size, bool trigger = false,
                        const std::string& tag = "Untagged");
    // A box with a rigid body, centred at pos.
    GameObject* MakeBody(Vector3 pos, Vector3 size, float mass = 1.0f);

    PhysicsWorld* world = nullptr;
};

}  // namespace by::test
