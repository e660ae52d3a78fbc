#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "platform/physics/detail/GridMesh.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace by::test {
namespace {

using physics::GridMesh;

// Ray against one triangle, front faces only, worked in doubles from the plane equation: the
// reference the grid walk must agree with.
bool ReferenceHit(const Vector3* c, Vector3 n, Vector3 o, Vector3 d, double& t) {
    double nd = double(n.x) * d.x + double(n.y) * d.y + double(n.z) * d.z;
    if (nd >= 0.0) return false;
    double off =
        double(n.x) * (c[0].x - o.x) + double(n.y) * (c[0].y - o.y) + double(n.z) * (c[0].z - o.z);
    t = off / nd;
    if (t < 0.0) return false;
    double p[3] = {o.x + d.x * t, o.y + d.y * t, o.z + d.z * t};
    // Inside when p is on the inner side of all three edges (seen along the normal).
    for (int i = 0; i < 3; ++i) {
        const Vector3& a = c[i];
        const Vector3& b = c[(i + 1) % 3];
        double e[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        double w[3] = {p[0] - a.x, p[1] - a.y, p[2] - a.z};
        double cr[3] = {e[1] * w[2] - e[2] * w[1], e[2] * w[0] - e[0] * w[2],
                        e[0] * w[1] - e[1] * w[0]};
        // The normal is (b - a) x (c - a): inside, every (edge x toPoint) points along it.
        if (cr[0] * n.x + cr[1] * n.y + cr[2] * n.z < -1e-9) return false;
    }
    return true;
}

Cells RandomCells(std::mt19937& rng, int count, int span) {
    std::uniform_int_distribution<int> xz(0, span - 1), y(0, 12);
    Cells cells;
    AddBox(cells, 0, 0, 0, span - 1, 2, span - 1);
    while (static_cast<int>(cells.size()) < count) cells.insert({xz(rng), y(rng), xz(rng)});
    return cells;
}

TEST(GridMeshTest, RaysAgreeWithATriangleByTriangleSearch) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-3.0f, 19.0f), height(-2.0f, 16.0f), dir(-1.0f, 1.0f),
        reach(0.5f, 30.0f);
    for (int round = 0; round < 4; ++round) {
        MeshPtr mesh = BlockMesh(RandomCells(rng, 900 + 100 * round, 16));
        GridMesh grid;
        grid.Build(mesh->vertices(), mesh->triangles(), Vector3::one());
        ASSERT_EQ(grid.triangleCount(), mesh->triangleCount());
        int hits = 0;
        for (int i = 0; i < 1500; ++i) {
            Vector3 o{pos(rng), height(rng), pos(rng)};
            Vector3 d = Vector3{dir(rng), dir(rng), dir(rng)}.normalized();
            if (d.sqrMagnitude() == 0.0f) continue;
            float maxT = reach(rng);
            double best = 1e30;
            int bestTri = -1;
            for (int t = 0; t < grid.triangleCount(); ++t) {
                double th;
                Vector3 c[3];
                grid.corners(t, c);
                if (ReferenceHit(c, grid.normal(t), o, d, th) && th <= maxT && th < best) {
                    best = th;
                    bestTri = t;
                }
            }
            GridMesh::Hit hit;
            bool found = grid.Raycast(o, d, maxT, hit);
            ASSERT_EQ(found, bestTri >= 0) << "round " << round << " ray " << i;
            if (!found) continue;
            ++hits;
            ASSERT_NEAR(hit.distance, best, 1e-4) << "round " << round << " ray " << i;
            ASSERT_EQ(hit.normal, grid.normal(bestTri));
        }
        EXPECT_GT(hits, 200);  // the rays do meet the blocks often
    }
}

TEST(GridMeshTest, BoxQueriesVisitExactlyTheOverlappingTrianglesOnce) {
    std::mt19937 rng(99);
    MeshPtr mesh = BlockMesh(RandomCells(rng, 1200, 16));
    GridMesh grid;
    grid.Build(mesh->vertices(), mesh->triangles(), Vector3::one());
    std::uniform_real_distribution<float> pos(-2.0f, 18.0f), size(0.0f, 6.0f);
    for (int i = 0; i < 300; ++i) {
        Vector3 lo{pos(rng), pos(rng) - 2.0f, pos(rng)};
        Vector3 hi = lo + Vector3{size(rng), size(rng), size(rng)};
        if (i % 10 == 0) hi = lo;  // a point, on grid lines when i % 20 == 0
        if (i % 20 == 0) lo = hi = {std::round(lo.x), std::round(lo.y), std::round(lo.z)};
        std::multiset<int> seen;
        grid.ForEachTriangle(lo, hi, [&](int t) { seen.insert(t); });
        std::multiset<int> expected;
        for (int t = 0; t < grid.triangleCount(); ++t) {
            Vector3 c[3];
            grid.corners(t, c);
            Vector3 tlo = Vector3::Min(Vector3::Min(c[0], c[1]), c[2]);
            Vector3 thi = Vector3::Max(Vector3::Max(c[0], c[1]), c[2]);
            if (tlo.x <= hi.x && tlo.y <= hi.y && tlo.z <= hi.z && thi.x >= lo.x && thi.y >= lo.y &&
                thi.z >= lo.z)
                expected.insert(t);
        }
        ASSERT_EQ(seen, expected) << "box " << i;
    }
}

TEST(GridMeshTest, BuildDropsBrokenTrianglesAndKeepsNormalsOutwardWhenMirrored) {
    std::vector<Vector3> v = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {2, 2, 2}};
    // A flat triangle (0 2 1: seen from above, clockwise), one with a repeated corner, one
    // pointing past the vertices.
    std::vector<uint32_t> t = {0, 2, 1, 0, 0, 1, 0, 1, 9};
    GridMesh grid;
    grid.Build(v, t, Vector3::one());
    ASSERT_EQ(grid.triangleCount(), 1);
    EXPECT_EQ(grid.normal(0), Vector3::up());

    Cells one{{0, 0, 0}};
    MeshPtr cube = BlockMesh(one);
    GridMesh mirrored;
    mirrored.Build(cube->vertices(), cube->triangles(), Vector3{-1, 1, 1});
    GridMesh::Hit hit;
    // The cube now spans x -1 .. 0; its face at x = 0 faces +x.
    ASSERT_TRUE(mirrored.Raycast({3, 0.5f, 0.5f}, Vector3::left(), 10.0f, hit));
    EXPECT_FLOAT_EQ(hit.distance, 3.0f);
    EXPECT_EQ(hit.normal, Vector3::right());

    GridMesh empty;
    empty.Build({}, {}, Vector3::one());
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(empty.Raycast({0, 5, 0}, Vector3::down(), 10.0f, hit));
    int visits = 0;
    empty.ForEachTriangle({-1, -1, -1}, {1, 1, 1}, [&](int) { ++visits; });
    EXPECT_EQ(visits, 0);
}

// The grid keeps no normals for faces along an axis, only a code, and works a slanted face's
// out again when asked: either way the normal must come back as the cook made it, to the sign
// of its zeros, under plain and mirroring scales.
TEST(GridMeshTest, NormalsComeBackToTheBitAsTheCookMadeThem) {
    struct Case {
        const char* name;
        std::vector<Vector3> corners;  // one triangle, clockwise from the front
    };
    const Case cases[] = {
        {"up", {{0, 1, 0}, {0, 1, 1}, {1, 1, 0}}},
        {"down", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}},
        {"right", {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}}},
        {"left", {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
        {"forward", {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}},
        {"back", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}},
        {"slanted", {{0, 0, 0}, {0, 1, 1}, {1, 0.25f, 0}}},
        {"steep, far from the origin", {{100, 3, -50}, {100.5f, 9, -50}, {101, 3, -49.75f}}},
    };
    const Vector3 scales[] = {Vector3::one(), {-1, 1, 1}, {2, -3, -0.5f}, {-1, -1, -1}};
    for (const Case& k : cases) {
        for (Vector3 s : scales) {
            GridMesh grid;
            grid.Build(k.corners, {0, 1, 2}, s);
            ASSERT_EQ(grid.triangleCount(), 1) << k.name;
            // The normal as a cook that keeps it works it out: the cross product of the scaled
            // corners over its length, turned round under a mirroring scale; an axis face's
            // coordinates are exactly one and zeros with the cross product's signs.
            const Vector3 a = Vector3::Scale(k.corners[0], s), b = Vector3::Scale(k.corners[1], s),
                          c = Vector3::Scale(k.corners[2], s);
            Vector3 want = Vector3::Cross(b - a, c - a);
            const float len = std::sqrt(want.sqrMagnitude());
            want = {want.x / len, want.y / len, want.z / len};
            if (s.x * s.y * s.z < 0) want = -want;
            const Vector3 got = grid.normal(0);
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                << k.name << " scale " << s.x << " " << s.y << " " << s.z << ": got " << got.x
                << " " << got.y << " " << got.z;
            // A ray against the front face finds it and reports that normal.
            const Vector3 mid = (a + b + c) / 3.0f;
            GridMesh::Hit hit;
            ASSERT_TRUE(grid.Raycast(mid + want * 2.0f, -want, 5.0f, hit)) << k.name;
            EXPECT_EQ(std::memcmp(&hit.normal, &want, sizeof want), 0) << k.name;
            EXPECT_NEAR(hit.distance, 2.0f, 1e-4f) << k.name;
        }
    }
}

// A query marks the triangles it has seen with a stamp of one byte, which comes round again
// every 255 queries: a triangle last seen that many queries ago is still met, once, however
// many cells it spans.
TEST(GridMeshTest, ATriangleSeenLongAgoIsMetAgainOnce) {
    std::vector<Vector3> v = {{-20, 0, 0}, {-20, 0, 12}, {-8, 0, 0}};  // spans many cells
    std::vector<uint32_t> t = {0, 1, 2};
    Cells cells;
    AddBox(cells, 0, 0, 0, 11, 1, 11);
    MeshPtr blocks = BlockMesh(cells);
    for (Vector3 p : blocks->vertices()) v.push_back(p);
    for (uint32_t i : blocks->triangles()) t.push_back(i + 3);
    GridMesh grid;
    grid.Build(v, t, Vector3::one());
    ASSERT_EQ(grid.triangleCount(), static_cast<int>(t.size() / 3));
    for (int q = 0; q < 1100; ++q) {
        // The lone triangle is looked at once a round of stamps, the blocks in between.
        const bool lone = q % 255 == 0;
        const Vector3 lo = lone ? Vector3{-21, -1, -1} : Vector3{-1, -1, -1};
        const Vector3 hi = lone ? Vector3{-7, 1, 13} : Vector3{13, 3, 13};
        std::vector<int> visits(static_cast<size_t>(grid.triangleCount()), 0);
        grid.ForEachTriangle(lo, hi, [&](int k) { ++visits[static_cast<size_t>(k)]; });
        if (lone) {
            ASSERT_EQ(visits[0], 1) << "query " << q;
            ASSERT_EQ(std::count(visits.begin(), visits.end(), 0), grid.triangleCount() - 1);
        } else {
            ASSERT_EQ(visits[0], 0) << "query " << q;
            ASSERT_EQ(std::count(visits.begin(), visits.end(), 1), grid.triangleCount() - 1)
                << "query " << q;
        }
    }
}

// Two triangles laid out as the chunk mesher lays out a quad, (a c b) then (a d c): the grid
// cooks the second from the first when they make a rectangle. Cooked the other way round
// (second first, which no shortcut takes), each must come out the same, to the bit, and be
// found by the same box queries.
TEST(GridMeshTest, AQuadsSecondHalfCooksAsItWouldAlone) {
    struct Case {
        const char* name;
        Vector3 d;  // a, b and c are fixed: a rectangle's half facing up
        Vector3 scale;
        int triangles;  // kept by the grid
    };
    const Vector3 a{0, 1, 0}, c{1, 1, 1}, b{1, 1, 0};
    const Case cases[] = {
        {"rectangle", {0, 1, 1}, Vector3::one(), 2},
        {"rectangle mirrored and stretched", {0, 1, 1}, {-2, 3, 1}, 2},
        {"parallelogram: d past the diagonal's box", {0, 1, 2}, Vector3::one(), 2},
        {"second half slanted", {0, 2, 1}, Vector3::one(), 2},
        {"second half facing down (d beside b)", {1, 1, 0.5f}, Vector3::one(), 2},
        {"second half without area", {0, 1, 0}, Vector3::one(), 1},
    };
    for (const Case& k : cases) {
        const std::vector<Vector3> v = {a, b, c, k.d};
        GridMesh paired, apart;
        paired.Build(v, {0, 2, 1, 0, 3, 2}, k.scale);
        apart.Build(v, {0, 3, 2, 0, 2, 1}, k.scale);
        ASSERT_EQ(paired.triangleCount(), k.triangles) << k.name;
        ASSERT_EQ(apart.triangleCount(), k.triangles) << k.name;
        for (int t = 0; t < k.triangles; ++t) {
            // The first half is the second of the grid cooked apart, when both are kept.
            const int other = k.triangles == 2 ? 1 - t : 0;
            Vector3 q[3], w[3];
            paired.corners(t, q);
            apart.corners(other, w);
            EXPECT_EQ(std::memcmp(q, w, sizeof q), 0) << k.name << " triangle " << t;
            Vector3 n = paired.normal(t), m = apart.normal(other);
            EXPECT_EQ(std::memcmp(&n, &m, sizeof n), 0) << k.name << " triangle " << t;
            EXPECT_NEAR(Vector3::Dot(n, Vector3::Cross(q[1] - q[0], q[2] - q[0]).normalized() *
                                            (k.scale.x * k.scale.y * k.scale.z < 0 ? -1.f : 1.f)),
                        1.0f, 1e-6f)
                << k.name << " triangle " << t;
        }
        // Small boxes over the quad and around it meet the same triangles.
        for (float x = -2.5f; x <= 2.5f; x += 0.5f)
            for (float y = -0.25f; y <= 6.5f; y += 0.25f)
                for (float z = -0.5f; z <= 2.5f; z += 0.5f) {
                    std::multiset<std::string> got, want;
                    auto key = [](const GridMesh& g, int t) {
                        Vector3 q[3];
                        g.corners(t, q);
                        std::string s;
                        for (int i = 0; i < 3; ++i)
                            s += std::to_string(q[i].x) + "," + std::to_string(q[i].y) + "," +
                                 std::to_string(q[i].z) + ";";
                        return s;
                    };
                    const Vector3 lo{x, y, z}, hi = lo + Vector3{0.2f, 0.2f, 0.2f};
                    paired.ForEachTriangle(lo, hi, [&](int t) { got.insert(key(paired, t)); });
                    apart.ForEachTriangle(lo, hi, [&](int t) { want.insert(key(apart, t)); });
                    ASSERT_EQ(got, want) << k.name << " box at " << x << " " << y << " " << z;
                }
    }
}

// A patched grid against one built from the changed mesh: the same triangles, the same rays'
// hits (distance, normal, triangle: ties between faces included) and the same box visits.
void ExpectSameGrid(const GridMesh& got, const GridMesh& want, std::mt19937& rng,
                    const char* name) {
    ASSERT_EQ(got.triangleCount(), want.triangleCount()) << name;
    ASSERT_EQ(got.boundsMin(), want.boundsMin()) << name;
    ASSERT_EQ(got.boundsMax(), want.boundsMax()) << name;
    for (int t = 0; t < want.triangleCount(); ++t) {
        Vector3 p[3], q[3];
        got.corners(t, p);
        want.corners(t, q);
        ASSERT_EQ(std::memcmp(p, q, sizeof p), 0) << name;
        Vector3 a = got.normal(t), b = want.normal(t);
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << name << " triangle " << t;
    }
    std::uniform_real_distribution<float> pos(-3.0f, 19.0f), height(-2.0f, 20.0f), dir(-1.0f, 1.0f);
    for (int i = 0; i < 400; ++i) {
        Vector3 o{pos(rng), height(rng), pos(rng)};
        Vector3 d = Vector3{dir(rng), dir(rng), dir(rng)}.normalized();
        if (i % 3 == 0) {  // down a grid line: hits on edges shared by faces
            o = {std::round(o.x), 25.0f, std::round(o.z)};
            d = Vector3::down();
        }
        GridMesh::Hit a, b;
        bool ha = got.Raycast(o, d, 40.0f, a), hb = want.Raycast(o, d, 40.0f, b);
        ASSERT_EQ(ha, hb) << name << " ray " << i;
        if (!ha) continue;
        ASSERT_EQ(a.distance, b.distance) << name << " ray " << i;
        ASSERT_EQ(a.triangle, b.triangle) << name << " ray " << i;
    }
    for (int i = 0; i < 60; ++i) {
        Vector3 lo{pos(rng), height(rng), pos(rng)};
        std::vector<int> a, b;
        got.ForEachTriangle(lo, lo + Vector3{2, 3, 2}, [&](int t) { a.push_back(t); });
        want.ForEachTriangle(lo, lo + Vector3{2, 3, 2}, [&](int t) { b.push_back(t); });
        ASSERT_EQ(a, b) << name << " box " << i;
    }
}

// A run of the mesh's triangles replaced by others of new vertices appended to its own, as a
// chunk's splice leaves the collider's mesh.
struct PatchCase {
    const char* name;
    int first, removed;  // in triangles of the old mesh
    Cells added;         // cells whose faces come in
    bool degenerate;     // one of the new triangles has no area
    bool patched;        // Patch takes it (else a whole build is needed)
};

TEST(GridMeshTest, APatchGivesWhatABuildOfTheChangedMeshGives) {
    std::mt19937 seed(5);
    Cells base = RandomCells(seed, 1500, 16);  // dense: the cells stay a unit wide
    MeshPtr old = BlockMesh(base);
    const int oldTriangles = old->triangleCount();
    Cells inside, above, far;
    AddBox(inside, 3, 3, 3, 4, 4, 4);
    AddBox(above, 7, 14, 7, 8, 16, 8);      // the grid grows upward: more cells, same origin
    AddBox(far, -40, 0, -40, -39, 0, -39);  // the origin moves: not patchable
    const PatchCase cases[] = {
        {"a run replaced inside the bounds", 100, 30, inside, false, true},
        {"triangles added on top", 400, 0, above, false, true},
        {"the last triangles removed", oldTriangles - 40, 40, {}, false, true},
        {"a new triangle without area", 10, 10, inside, true, true},
        {"everything replaced", 0, oldTriangles, inside, false, false},
        {"a piece far outside", 50, 2, far, false, false},
    };
    std::mt19937 rng(77);
    for (const PatchCase& c : cases) {
        MeshPtr extra = BlockMesh(c.added);
        std::vector<Vector3> verts = old->vertices();
        std::vector<uint32_t> run;
        const auto base0 = static_cast<uint32_t>(verts.size());
        for (Vector3 v : extra->vertices()) verts.push_back(v);
        for (uint32_t i : extra->triangles()) run.push_back(base0 + i);
        if (c.degenerate) {
            verts.push_back({5, 5, 5});
            const auto p = static_cast<uint32_t>(verts.size() - 1);
            run.insert(run.begin() + 3, {p, p, base0});
        }
        const auto& ot = old->triangles();
        std::vector<uint32_t> tris(ot.begin(), ot.begin() + c.first * 3);
        tris.insert(tris.end(), run.begin(), run.end());
        tris.insert(tris.end(), ot.begin() + (c.first + c.removed) * 3, ot.end());

        GridMesh patched, built;
        patched.Build(old->vertices(), ot, Vector3::one());
        built.Build(verts, tris, Vector3::one());
        GridMesh before;
        before.Build(old->vertices(), ot, Vector3::one());
        const bool ok = patched.Patch(verts, tris, Vector3::one(), c.first, c.removed,
                                      static_cast<int>(run.size() / 3));
        ASSERT_EQ(ok, c.patched) << c.name;
        if (ok) {
            ExpectSameGrid(patched, built, rng, c.name);
        } else {
            ExpectSameGrid(patched, before, rng, c.name);  // untouched
        }
        if (std::string(c.name) == "triangles added on top") {
            EXPECT_GT(built.boundsMax().y, before.boundsMax().y);  // the grid did grow
        }
    }
}

// A grid that already left a triangle out numbers its triangles differently from the mesh:
// patches after it still land where a build puts them.
TEST(GridMeshTest, PatchesFollowAMeshWhoseBrokenTrianglesWereLeftOut) {
    std::mt19937 rng(3);
    MeshPtr mesh = BlockMesh(RandomCells(rng, 500, 12));
    std::vector<Vector3> verts = mesh->vertices();
    std::vector<uint32_t> tris = mesh->triangles();
    verts.push_back({1, 1, 1});
    const auto p = static_cast<uint32_t>(verts.size() - 1);
    tris.insert(tris.begin() + 30, {p, p, 0});       // no area
    tris.insert(tris.begin() + 90, {0, 1, 100000});  // past the vertices
    GridMesh grid;
    grid.Build(verts, tris, Vector3::one());
    for (int step = 0; step < 20; ++step) {
        const int count = static_cast<int>(tris.size() / 3);
        const int first = static_cast<int>(rng() % count);
        const int removed = std::min(static_cast<int>(rng() % 6), count - first);
        std::vector<uint32_t> run;
        for (int k = 0; k < static_cast<int>(rng() % 8); ++k) {
            const int from = static_cast<int>(rng() % count);
            run.insert(run.end(), tris.begin() + from * 3, tris.begin() + from * 3 + 3);
        }
        tris.erase(tris.begin() + first * 3, tris.begin() + (first + removed) * 3);
        tris.insert(tris.begin() + first * 3, run.begin(), run.end());
        if (!grid.Patch(verts, tris, Vector3::one(), first, removed,
                        static_cast<int>(run.size() / 3)))
            grid.Build(verts, tris, Vector3::one());
        GridMesh built;
        built.Build(verts, tris, Vector3::one());
        ASSERT_NO_FATAL_FAILURE(ExpectSameGrid(grid, built, rng, "step"));
    }
}

// An edit patches a few triangles into a chunk's collider at a time: its memory grows with
// them, not to twice its size the first time the lists have to grow.
TEST(GridMeshTest, PatchesGrowTheMemoryByWhatTheyAdd) {
    std::mt19937 rng(21);
    Cells cells = RandomCells(rng, 1500, 16);
    MeshPtr mesh = BlockMesh(cells);
    std::vector<Vector3> verts = mesh->vertices();
    std::vector<uint32_t> tris = mesh->triangles();
    GridMesh grid;
    grid.Build(verts, tris, Vector3::one());
    const size_t built = grid.bytes();
    ASSERT_GT(built, 0u);
    for (int step = 0; step < 5; ++step) {
        // A block's faces added in the middle of the mesh, inside the grid's bounds.
        Cells one{{3 + step, 14, 5}};
        MeshPtr extra = BlockMesh(one);
        const auto base = static_cast<uint32_t>(verts.size());
        verts.insert(verts.end(), extra->vertices().begin(), extra->vertices().end());
        std::vector<uint32_t> run;
        for (uint32_t i : extra->triangles()) run.push_back(base + i);
        const int at = 200 + 12 * step;
        tris.insert(tris.begin() + at * 3, run.begin(), run.end());
        ASSERT_TRUE(grid.Patch(verts, tris, Vector3::one(), at, 0, 12)) << step;
    }
    GridMesh rebuilt;
    rebuilt.Build(verts, tris, Vector3::one());
    EXPECT_LT(grid.bytes(), rebuilt.bytes() + rebuilt.bytes() / 8);
    EXPECT_LT(grid.bytes(), built + built / 4);
}

// The buckets hold 16-bit triangle numbers while there are at most 65,536 triangles and 32-bit
// ones past that: patches that take a grid across that count, either way, give what a build of
// the changed mesh gives, and rays still find the faces far out where only the wide numbers
// reach.
TEST(GridMeshTest, PatchesAcrossSixteenBitTriangleNumbersGiveWhatABuildGives) {
    // A floor of quads facing up, four vertices each as the chunk mesher writes them.
    auto floor = [](int quads, std::vector<Vector3>& v, std::vector<uint32_t>& t) {
        for (int q = 0; q < quads; ++q) {
            const auto x = static_cast<float>(q % 256), z = static_cast<float>(q / 256);
            const auto n = static_cast<uint32_t>(v.size());
            v.insert(v.end(), {{x, 0, z}, {x + 1, 0, z}, {x + 1, 0, z + 1}, {x, 0, z + 1}});
            for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) t.push_back(n + i);
        }
    };
    struct Case {
        const char* name;
        int quadsBefore, quadsAfter;  // the last quads added or removed
    };
    const Case cases[] = {
        {"grown past 65,536 triangles", 32700, 32800},
        {"shrunk below them", 32800, 32700},
        {"wide before and after", 32800, 32900},
    };
    std::mt19937 rng(11);
    for (const Case& k : cases) {
        std::vector<Vector3> vBefore, v;
        std::vector<uint32_t> before, after;
        floor(k.quadsBefore, vBefore, before);
        floor(k.quadsAfter, v, after);
        GridMesh patched, built;
        patched.Build(vBefore, before, Vector3::one());
        const int common = std::min(k.quadsBefore, k.quadsAfter) * 2;
        ASSERT_TRUE(patched.Patch(v, after, Vector3::one(), common, k.quadsBefore * 2 - common,
                                  k.quadsAfter * 2 - common))
            << k.name;
        built.Build(v, after, Vector3::one());
        ASSERT_EQ(built.triangleCount(), k.quadsAfter * 2) << k.name;
        ASSERT_NO_FATAL_FAILURE(ExpectSameGrid(patched, built, rng, k.name));
        // The last quad of the floor, whose triangles number past 65,536 when there are so many.
        const int last = k.quadsAfter - 1;
        const Vector3 above{static_cast<float>(last % 256) + 0.25f, 3.0f,
                            static_cast<float>(last / 256) + 0.75f};
        for (const GridMesh* g : {&patched, &built}) {
            GridMesh::Hit hit;
            ASSERT_TRUE(g->Raycast(above, Vector3::down(), 5.0f, hit)) << k.name;
            EXPECT_FLOAT_EQ(hit.distance, 3.0f) << k.name;
            EXPECT_GE(hit.triangle, 2 * last) << k.name;
            int visits = 0;
            g->ForEachTriangle(above - Vector3{0, 4, 0}, above, [&](int t) {
                ++visits;
                EXPECT_GE(t, 2 * last) << k.name;
            });
            EXPECT_EQ(visits, 2) << k.name;
        }
    }
}

// A triangle whose corners lie on a lattice of 1/64ths within reach of 16-bit numbers, and
// whose other corners are within two blocks of its first, is kept in fixed point; any other
// keeps its floats. Either way its corners come back to the bit, and rays and boxes meet it as
// they meet the floats it was cooked from.
TEST(GridMeshTest, TrianglesPackWhenExactAndComeBackToTheBitEitherWay) {
    struct Case {
        const char* name;
        std::vector<Vector3> corners;  // one triangle, clockwise from the front
        Vector3 scale;
        bool packed;
    };
    const float below1 = std::nextafter(1.0f, 0.0f);  // 0.99999994, as turned shapes make
    const Case cases[] = {
        {"a block's top", {{3, 1, 4}, {3, 1, 5}, {4, 1, 4}}, Vector3::one(), true},
        {"a slab's top at half a block",
         {{3, 0.5f, 4}, {3, 0.5f, 5}, {4, 0.5f, 4}},
         Vector3::one(),
         true},
        {"slanted, in 1/64ths",
         {{0.015625f, 0, 0}, {0, 1, 1.984375f}, {1, 0.25f, 0}},
         Vector3::one(),
         true},
        {"a 1/128th off the lattice",
         {{0.0078125f, 1, 0}, {0, 1, 1}, {1, 1, 0}},
         Vector3::one(),
         false},
        {"a turned shape's 0.99999994",
         {{0, below1, 0}, {0, below1, 1}, {1, below1, 0}},
         Vector3::one(),
         false},
        {"just inside the reach",
         {{511, 1, -511}, {511, 1, -510}, {511.984375f, 1, -511}},
         Vector3::one(),
         true},
        {"beyond the reach", {{600, 1, 0}, {600, 1, 1}, {601, 1, 0}}, Vector3::one(), false},
        {"at -512, the spilled mark",
         {{-512, 1, 0}, {-512, 1, 1}, {-511, 1, 0}},
         Vector3::one(),
         false},
        {"steps of -2 and 1.984375 blocks",
         {{2, 1, 2}, {0, 1, 3.984375f}, {3, 1, 0}},
         Vector3::one(),
         true},
        {"a step of 2 blocks", {{0, 1, 0}, {0, 1, 2}, {1, 1, 0}}, Vector3::one(), false},
        {"spanning three blocks", {{0, 0, 0}, {0, 0, 3}, {3, 0, 0}}, Vector3::one(), false},
        {"doubled", {{1.5f, 0.5f, 2}, {1.5f, 0.5f, 2.5f}, {2, 0.5f, 2}}, {2, 2, 2}, true},
        {"scaled by 0.3", {{3, 1, 4}, {3, 1, 5}, {4, 1, 4}}, {0.3f, 1, 1}, false},
        {"mirrored onto a minus zero", {{0, 1, 0}, {0, 1, 1}, {1, 1, 0}}, {-1, 1, 1}, false},
    };
    for (const Case& k : cases) {
        GridMesh grid;
        grid.Build(k.corners, {0, 1, 2}, k.scale);
        ASSERT_EQ(grid.triangleCount(), 1) << k.name;
        EXPECT_EQ(grid.packed(0), k.packed) << k.name;
        Vector3 want[3], got[3];
        for (int i = 0; i < 3; ++i) want[i] = Vector3::Scale(k.corners[i], k.scale);
        grid.corners(0, got);
        EXPECT_EQ(std::memcmp(got, want, sizeof got), 0)
            << k.name << ": got " << got[0].x << " " << got[0].y << " " << got[0].z;
        // A ray from in front of the triangle at its middle, and one just past a corner.
        const Vector3 n = grid.normal(0);
        const Vector3 mid = (want[0] + want[1] + want[2]) / 3.0f;
        // A mirroring scale turns the winding round, as the normal was turned.
        const bool mirrored = k.scale.x * k.scale.y * k.scale.z < 0.0f;
        const Vector3 wound[3] = {want[0], want[mirrored ? 2 : 1], want[mirrored ? 1 : 2]};
        for (Vector3 at : {mid, want[0] + (want[0] - mid) * 0.01f}) {
            double reference = 0;
            const bool expected = ReferenceHit(wound, n, at + n * 3.0f, -n, reference);
            GridMesh::Hit hit;
            ASSERT_EQ(grid.Raycast(at + n * 3.0f, -n, 10.0f, hit), expected) << k.name;
            if (expected) {
                EXPECT_NEAR(hit.distance, reference, 1e-4) << k.name;
            }
        }
        // Boxes that just touch the triangle's bounds meet it; ones a hair off do not.
        const Vector3 lo = Vector3::Min(Vector3::Min(want[0], want[1]), want[2]);
        const Vector3 hi = Vector3::Max(Vector3::Max(want[0], want[1]), want[2]);
        auto visits = [&](Vector3 a, Vector3 b) {
            int count = 0;
            grid.ForEachTriangle(a, b, [&](int) { ++count; });
            return count;
        };
        const Vector3 hair{0, 0, std::max(std::fabs(hi.z), 1.0f) * 1e-6f};
        EXPECT_EQ(visits(hi, hi + Vector3::one()), 1) << k.name;
        EXPECT_EQ(visits(lo - Vector3::one(), lo), 1) << k.name;
        EXPECT_EQ(visits(hi + hair, hi + Vector3::one()), 0) << k.name;
        EXPECT_EQ(visits(lo - Vector3::one(), lo - hair), 0) << k.name;
    }
}

// The mesh of a chunk fits in about a third of the floats' memory; a mesh off the lattice
// keeps no more than its floats, with no look-ups on the way to them.
TEST(GridMeshTest, BlockMeshesKeepAThirdOfTheFloatsAndOthersNoMore) {
    std::mt19937 rng(8);
    MeshPtr mesh = BlockMesh(RandomCells(rng, 1500, 16));
    const auto n = static_cast<size_t>(mesh->triangleCount());
    GridMesh blocks, shrunk;
    blocks.Build(mesh->vertices(), mesh->triangles(), Vector3::one());
    shrunk.Build(mesh->vertices(), mesh->triangles(), {0.3f, 0.3f, 0.3f});
    int packed = 0;
    for (int t = 0; t < blocks.triangleCount(); ++t) packed += blocks.packed(t);
    EXPECT_EQ(packed, blocks.triangleCount());
    for (int t = 0; t < shrunk.triangleCount(); ++t) ASSERT_FALSE(shrunk.packed(t)) << t;
    // What a triangle held before: 36 bytes of corners, its face code, its stamp and a slot.
    const size_t floats = n * (36 + 1 + 1 + 2);
    EXPECT_LT(blocks.bytes(), floats / 2);
    EXPECT_LT(shrunk.bytes(), floats + floats / 2);
    EXPECT_GT(shrunk.bytes(), n * 36);  // it does keep every float
}

// A block mesh with slanted triangles off the lattice here and there, the rest packed: patches
// that remove, add and move spilled triangles leave the same grid a build makes, each triangle
// kept the same way.
TEST(GridMeshTest, PatchesKeepPackedAndSpilledTrianglesWhereABuildKeepsThem) {
    std::mt19937 rng(41);
    MeshPtr blocks = BlockMesh(RandomCells(rng, 900, 12));
    std::vector<Vector3> verts = blocks->vertices();
    std::vector<uint32_t> tris = blocks->triangles();
    // Off-lattice triangles (tenths are no 1/64ths), each in a run of its own.
    auto slanted = [&verts](Vector3 at) {
        const auto b = static_cast<uint32_t>(verts.size());
        verts.insert(verts.end(), {at, at + Vector3{0.3f, 0.7f, 0}, at + Vector3{0, 0.1f, 0.9f}});
        return std::vector<uint32_t>{b, b + 1, b + 2};
    };
    for (int k = 0; k < 6; ++k) {
        const std::vector<uint32_t> one = slanted({1.0f + k, 4.1f, 2.0f + k});
        tris.insert(tris.begin() + (150 + 200 * k) * 3, one.begin(), one.end());
    }
    auto spilledOf = [](const GridMesh& g) {
        std::vector<int> out;
        for (int t = 0; t < g.triangleCount(); ++t)
            if (!g.packed(t)) out.push_back(t);
        return out;
    };
    struct Step {
        const char* name;
        int first, removed;
        int slantedAdded, blockFacesAdded;
    };
    const Step steps[] = {
        {"a spilled one replaced by block faces", 148, 4, 0, 1},
        {"spilled ones added between spilled ones", 420, 0, 3, 0},
        {"a packed run before spilled ones grows", 20, 2, 0, 2},
        {"a packed run before spilled ones shrinks", 30, 40, 0, 0},
        {"spilled and packed replaced by both", 540, 30, 2, 1},
        {"the first spilled one removed", 0, 200, 0, 0},
    };
    GridMesh grid;
    grid.Build(verts, tris, Vector3::one());
    ASSERT_EQ(spilledOf(grid).size(), 6u);
    for (const Step& s : steps) {
        std::vector<uint32_t> run;
        for (int k = 0; k < s.slantedAdded; ++k) {
            const std::vector<uint32_t> one = slanted({2.0f + k, 7.3f, 3.0f + k});
            run.insert(run.end(), one.begin(), one.end());
        }
        for (int k = 0; k < s.blockFacesAdded; ++k) {
            Cells cell{{2 + k, 13, 5}};
            MeshPtr extra = BlockMesh(cell);
            const auto b = static_cast<uint32_t>(verts.size());
            verts.insert(verts.end(), extra->vertices().begin(), extra->vertices().end());
            for (uint32_t i : extra->triangles()) run.push_back(b + i);
        }
        tris.erase(tris.begin() + s.first * 3, tris.begin() + (s.first + s.removed) * 3);
        tris.insert(tris.begin() + s.first * 3, run.begin(), run.end());
        ASSERT_TRUE(grid.Patch(verts, tris, Vector3::one(), s.first, s.removed,
                               static_cast<int>(run.size() / 3)))
            << s.name;
        GridMesh built;
        built.Build(verts, tris, Vector3::one());
        ASSERT_FALSE(spilledOf(built).empty()) << s.name;
        ASSERT_EQ(spilledOf(grid), spilledOf(built)) << s.name;
        ASSERT_NO_FATAL_FAILURE(ExpectSameGrid(grid, built, rng, s.name));
    }
    // A mesh most of whose triangles spill keeps floats by triangle, and follows patches too.
    GridMesh shrunk;
    const Vector3 scale{0.3f, 1, 1};
    shrunk.Build(verts, tris, scale);
    ASSERT_FALSE(shrunk.packed(0));
    // Three triangles replaced by copies of the last nine.
    const std::vector<uint32_t> copies(tris.end() - 27, tris.end());
    tris.erase(tris.begin() + 15, tris.begin() + 24);
    tris.insert(tris.begin() + 15, copies.begin(), copies.end());
    ASSERT_TRUE(shrunk.Patch(verts, tris, scale, 5, 3, 9));
    GridMesh built;
    built.Build(verts, tris, scale);
    ASSERT_NO_FATAL_FAILURE(ExpectSameGrid(shrunk, built, rng, "mostly spilled"));
}

TEST(GridMeshTest, FarApartPiecesGetCoarserCellsNotMillionsOfThem) {
    Cells cells{{0, 0, 0}, {3000, 0, 3000}};
    MeshPtr mesh = BlockMesh(cells);
    GridMesh grid;
    grid.Build(mesh->vertices(), mesh->triangles(), Vector3::one());
    EXPECT_GT(grid.cellSize(), 16.0f);
    GridMesh::Hit hit;
    ASSERT_TRUE(grid.Raycast({3000.5f, 10, 3000.5f}, Vector3::down(), 20.0f, hit));
    EXPECT_FLOAT_EQ(hit.distance, 9.0f);
}

}  // namespace
}  // namespace by::test
