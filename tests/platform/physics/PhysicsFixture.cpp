/*
 * Builds the scenes the physics tests run in: cell sets become meshes, and meshes, boxes and
 * bodies become game objects. SetUp must run first, as it puts the physics world into the engine.
 * Chunks go from AddBox through BlockMesh to a mesh collider, while a body is a box with a
 * rigidbody added.
 */
#include "tests/platform/physics/PhysicsFixture.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace by::test {

// Cells already present stay single because the set drops duplicates; a lower bound above its
// upper one adds nothing.
void AddBox(Cells& cells, int x0, int y0, int z0, int x1, int y1, int z1) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) cells.insert({x, y, z});
}

MeshPtr BlockMesh(const Cells& cells) {
    struct Face {
        int dx, dy, dz;
        float v[4][3];
    };
    // Corners in the mesher's order, seen from outside the face.
    static const Face kFaces[6] = {
        {0, 0, -1, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {0, 0, 1, {{1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}}},
        {0, 1, 0, {{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}},
        {0, -1, 0, {{0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}}},
        {1, 0, 0, {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}}},
        {-1, 0, 0, {{0, 0, 1}, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}}},
    };
    std::vector<Vector3> verts;
    std::vector<uint32_t> tris;
    for (const auto& [x, y, z] : cells) {
        for (const Face& f : kFaces) {
            // A solid neighbour hides this face, so a lone cell yields 6 quads and two touching
            // cells yield 10.
            if (cells.count({x + f.dx, y + f.dy, z + f.dz})) continue;
            // Taken before the corners are pushed, so it indexes this quad's first one; the second
            // quad starts at 4 and gets 4, 6, 5 and 4, 7, 6.
            auto n = static_cast<uint32_t>(verts.size());
            for (const auto& c : f.v)
                verts.push_back({static_cast<float>(x) + c[0], static_cast<float>(y) + c[1],
                                 static_cast<float>(z) + c[2]});
            for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) tris.push_back(n + i);
        }
    }
    auto mesh = std::make_shared<Mesh>("blocks");
    mesh->SetVertices(std::move(verts));
    mesh->SetTriangles(std::move(tris));
    return mesh;
}

void PhysicsTest::SetUp() {
    EngineTest::SetUp();
    engine->AddSubsystem(std::make_unique<PhysicsWorld>());
    // Borrowed pointer: the engine was handed ownership of the world.
    world = engine->GetSubsystem<PhysicsWorld>();
}

GameObject* PhysicsTest::MakeChunk(const Cells& cells, Vector3 origin, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("Chunk");
    go->transform().SetPosition(origin);
    go->AddComponent<MeshCollider>()->SetMesh(BlockMesh(cells));
    return go;
}

GameObject* PhysicsTest::MakeBox(Vector3 pos, Vector3 size, bool trigger, const std::string& tag) {
    GameObject* go = GameObject::Create(tag == "Untagged" ? "box" : tag);
    go->SetTag(tag);
    go->transform().SetPosition(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

GameObject* PhysicsTest::MakeBody(Vector3 pos, Vector3 size, float mass) {
    GameObject* go = MakeBox(pos, size);
    // MakeBox, given no tag here, named it "box".
    go->SetName("body");
    go->AddComponent<Rigidbody>()->mass = mass;
    return go;
}

}  // namespace by::test
