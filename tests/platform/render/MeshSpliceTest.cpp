/*
 * Checks Mesh::Splice, which replaces a run of vertices and indices in a mesh and hands back a new
 * mesh, and Mesh::ReleaseLists, which frees the lists but keeps the figures. Quads builds numbered
 * lists, MeshOf loads them into a mesh, and Expected works out the spliced lists by plain copying,
 * so the two ways of reaching the result can be compared. The parameterised tests run that
 * comparison over a table of runs given in quads. The remaining tests cover an empty box, input
 * that Splice refuses with null while the mesh stays unchanged, and a mesh whose lists were
 * released. Versions tie it together: they show whether a mesh changed and which mesh a splice
 * came from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Mesh.h"

namespace by {
namespace {

// A mesh of `quads` separate quads, each vertex numbered in its position, uv and normal so a
// moved or lost vertex shows.
struct Lists {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<Vector3> n;
    std::vector<uint32_t> t;
};

// The tag offsets the numbering, so quads from two calls can be told apart after they are mixed.
// With tag 1000, the second quad's first vertex has x = 1004 and its indices are 4, 6, 5, 4, 7, 6.
Lists Quads(int quads, float tag) {
    Lists l;
    for (int q = 0; q < quads; ++q) {
        // Read before the four vertices are pushed, so it is the index of this quad's first
        // corner. Taken afterwards, the indices would point one quad too far.
        auto base = static_cast<uint32_t>(l.v.size());
        for (int i = 0; i < 4; ++i) {
            float k = tag + static_cast<float>(q * 4 + i);
            l.v.push_back({k, 1, 2});
            l.uv.push_back({k, 0.5f});
            l.n.push_back({0, k, 0});
        }
        for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) l.t.push_back(base + i);
    }
    return l;
}

MeshPtr MeshOf(const Lists& l) {
    auto m = std::make_shared<Mesh>("chunk");
    m->SetVertices(l.v);
    m->SetUV(l.uv);
    m->SetNormals(l.n);
    m->SetTriangles(l.t);
    return m;
}

// Quads [first, first + removed) of the old mesh replaced by `added` new quads, written out
// plainly: what the splice must give.
Lists Expected(const Lists& old, int first, int removed, const Lists& added) {
    Lists out;
    // Copies quads [q0, q1) and moves their indices by shiftQuads * 4, because a triangle must
    // follow its vertices to their new place. A negative shift wraps when cast to unsigned, and
    // the addition wraps back: for 10 quads with 5 removed at quad 3 and 1 added, the shift is -4
    // quads, so index 32 of old quad 8 becomes 16.
    auto copyQuads = [&](const Lists& from, int q0, int q1, int shiftQuads) {
        for (int q = q0; q < q1; ++q) {
            for (int i = 0; i < 4; ++i) {
                out.v.push_back(from.v[q * 4 + i]);
                out.uv.push_back(from.uv[q * 4 + i]);
                out.n.push_back(from.n[q * 4 + i]);
            }
            for (int i = 0; i < 6; ++i)
                out.t.push_back(from.t[q * 6 + i] + static_cast<uint32_t>(shiftQuads * 4));
        }
    };
    const int oldQuads = static_cast<int>(old.v.size() / 4);
    const int addedQuads = static_cast<int>(added.v.size() / 4);
    // Quads before the run keep their indices, the added ones start at quad `first`, and those
    // behind the run move by the change in length. In the Grows case (10 quads, first 3, 2
    // removed, 5 added) the shifts are 0, 3 and 3, and 13 quads come out.
    copyQuads(old, 0, first, 0);
    copyQuads(added, 0, addedQuads, first);
    copyQuads(old, first + removed, oldQuads, addedQuads - removed);
    return out;
}

struct SpliceCase {
    const char* name;
    // Counted in quads. The tests multiply by 4 for vertices and by 6 for indices, so both runs
    // cover the same quads.
    int oldQuads, first, removed, added;
};

class MeshSpliceTest : public ::testing::TestWithParam<SpliceCase> {};

TEST_P(MeshSpliceTest, GivesTheListsWrittenOutPlainlyAndEmptiesTheOldMesh) {
    const SpliceCase& c = GetParam();
    const Lists old = Quads(c.oldQuads, 0.0f);
    // The old x values stay below 40 in the table's cases, so a tag of 1000 leaves no vertex that
    // could belong to either side.
    const Lists added = Quads(c.added, 1000.0f);
    MeshPtr mesh = MeshOf(old);
    // Must be read before the splice, which gives the old mesh another version. The new mesh has
    // to name this earlier one as its source.
    const uint64_t before = mesh->version();
    // The run's indices count from the start of the new mesh.
    std::vector<uint32_t> runTris = added.t;
    // Splice takes the run's indices as final, so they are moved here by the vertices in front of
    // the run: with first = 3, index 0 becomes 12.
    for (uint32_t& i : runTris) i += static_cast<uint32_t>(c.first * 4);
    // This box does not fit the vertices, whose x values can go far beyond 4, so the bounds checks
    // show that Splice takes the box it is given instead of measuring the lists. The centre 1.5
    // and half sizes 2.5, 3.5 and 4.5 are exact in a float, which lets min and max be compared for
    // equality.
    const Vector3 lo{-1, -2, -3}, hi{4, 5, 6};

    MeshPtr out = mesh->Splice(c.first * 4, c.removed * 4, c.first * 6, c.removed * 6,
                               {added.v, added.uv, added.n, runTris}, lo, hi);
    ASSERT_NE(out, nullptr);
    const Lists want = Expected(old, c.first, c.removed, added);
    EXPECT_EQ(out->vertices(), want.v);
    EXPECT_EQ(out->uv(), want.uv);
    EXPECT_EQ(out->normals(), want.n);
    EXPECT_EQ(out->triangles(), want.t);
    EXPECT_EQ(out->name, "chunk");
    EXPECT_EQ(out->bounds().min(), lo);
    EXPECT_EQ(out->bounds().max(), hi);

    const MeshSplice& s = out->splice();
    EXPECT_EQ(s.fromVersion, before);
    EXPECT_EQ(s.firstVertex, c.first * 4);
    EXPECT_EQ(s.removedVertices, c.removed * 4);
    EXPECT_EQ(s.addedVertices, c.added * 4);
    EXPECT_EQ(s.firstIndex, c.first * 6);
    EXPECT_EQ(s.removedIndices, c.removed * 6);
    EXPECT_EQ(s.addedIndices, c.added * 6);
    EXPECT_TRUE(s.lo.x == lo.x && s.lo.y == lo.y && s.lo.z == lo.z);
    EXPECT_TRUE(s.hi.x == hi.x && s.hi.y == hi.y && s.hi.z == hi.z);
    EXPECT_NE(out->version(), before);

    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_NE(mesh->version(), before) << "whoever still holds the old mesh sees it change";

    // Recalculating the bounds already counts as a change, even though the lists stay the same. A
    // fromVersion of 0 stands for no splice.
    out->RecalculateBounds();
    EXPECT_EQ(out->splice().fromVersion, 0u) << "a later change forgets the splice";
}

// Meshes of flat quads leave their normals to whoever draws them: a splice keeps them out.
TEST_P(MeshSpliceTest, WithoutNormalsOnEitherSideGivesTheSameListsAndStillNoNormals) {
    const SpliceCase& c = GetParam();
    const Lists old = Quads(c.oldQuads, 0.0f);
    const Lists added = Quads(c.added, 1000.0f);
    MeshPtr mesh = MeshOf(old);
    // The mesh loses its normals before the splice and the run below passes none, so the two sides
    // agree. A mismatch between them is refused, as the refusal test shows.
    mesh->SetNormals({});
    std::vector<uint32_t> runTris = added.t;
    for (uint32_t& i : runTris) i += static_cast<uint32_t>(c.first * 4);

    MeshPtr out = mesh->Splice(c.first * 4, c.removed * 4, c.first * 6, c.removed * 6,
                               {added.v, added.uv, {}, runTris}, {0, 0, 0}, {1, 1, 1});
    ASSERT_NE(out, nullptr);
    // Expected works from the lists, which still have normals, so want.n is filled but has no part
    // in the comparison.
    const Lists want = Expected(old, c.first, c.removed, added);
    EXPECT_EQ(out->vertices(), want.v);
    EXPECT_EQ(out->uv(), want.uv);
    EXPECT_EQ(out->triangles(), want.t);
    EXPECT_TRUE(out->normals().empty());
}

TEST(MeshSpliceBoundsTest, AnEmptyBoxGivesEmptyBounds) {
    const Lists old = Quads(2, 0.0f);
    MeshPtr mesh = MeshOf(old);
    // Takes out both quads (8 vertices, 12 indices) and adds nothing. A low corner above the high
    // one marks the box as empty; halving the difference as it stands would give extents of -1,
    // while the result must be zero.
    MeshPtr out = mesh->Splice(0, 8, 0, 12, {}, {1, 1, 1}, {-1, -1, -1});
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->vertices().empty());
    EXPECT_EQ(out->bounds().center, Vector3::zero());
    EXPECT_EQ(out->bounds().extents, Vector3::zero());
}

// Covers the edges of the range too: a run starting right behind the last quad (first 10 of 10),
// an empty mesh, a run that takes everything, and one that neither removes nor adds. Even that
// last one must return a new mesh with its own version.
INSTANTIATE_TEST_SUITE_P(
    Runs, MeshSpliceTest,
    ::testing::Values(SpliceCase{"Grows", 10, 3, 2, 5}, SpliceCase{"Shrinks", 10, 3, 5, 1},
                      SpliceCase{"SameLength", 10, 4, 3, 3}, SpliceCase{"AtTheStart", 10, 0, 2, 4},
                      SpliceCase{"AtTheEnd", 10, 8, 2, 1}, SpliceCase{"AppendsOnly", 10, 10, 0, 2},
                      SpliceCase{"RemovesOnly", 10, 2, 6, 0},
                      SpliceCase{"IntoAnEmptyMesh", 0, 0, 0, 3},
                      SpliceCase{"EverythingGoes", 6, 0, 6, 0},
                      SpliceCase{"NothingChanges", 6, 2, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(MeshSpliceRefusalTest, ListsThatCannotBeSplicedLeaveTheMeshAsItWas) {
    const Lists old = Quads(4, 0.0f);
    const Lists one = Quads(1, 50.0f);
    const MeshRun run{one.v, one.uv, one.n, one.t};
    struct Case {
        const char* name;
        int firstVertex, removedVertices, firstIndex, removedIndices;
        bool colours, shortUv, noNormals;
        MeshRun run;
    };
    // Two uvs for four vertices.
    const MeshRun shortRun{one.v, std::span<const Vector2>(one.uv).first(2), one.n, one.t};
    const MeshRun runWithoutNormals{one.v, one.uv, {}, one.t};
    // The mesh has 16 vertices and 24 indices, so 12 + 8 = 20 and 18 + 12 = 30 run past the end.
    // Each case gets a fresh mesh, and the flags spoil that mesh while the run stays good.
    for (const Case& c :
         {Case{"colours", 0, 4, 0, 6, true, false, false, run},
          Case{"uv not one per vertex", 0, 4, 0, 6, false, true, false, run},
          Case{"vertices past the end", 12, 8, 0, 6, false, false, false, run},
          Case{"indices past the end", 0, 4, 18, 12, false, false, false, run},
          Case{"a negative start", -4, 4, 0, 6, false, false, false, run},
          Case{"a run with too few uvs", 0, 4, 0, 6, false, false, false, shortRun},
          Case{"normals on the mesh, none in the run", 0, 4, 0, 6, false, false, false,
               runWithoutNormals},
          Case{"normals in the run, none on the mesh", 0, 4, 0, 6, false, false, true, run}}) {
        MeshPtr mesh = MeshOf(old);
        if (c.colours) mesh->SetColors(std::vector<Color>(old.v.size(), Color::white()));
        if (c.shortUv) mesh->SetUV({{0, 0}});
        if (c.noNormals) mesh->SetNormals({});
        // Read after the setters above, so that only a change made by Splice could make it differ.
        const uint64_t version = mesh->version();
        const size_t vertices = mesh->vertices().size();
        EXPECT_EQ(mesh->Splice(c.firstVertex, c.removedVertices, c.firstIndex, c.removedIndices,
                               c.run, {0, 0, 0}, {1, 1, 1}),
                  nullptr)
            << c.name;
        EXPECT_EQ(mesh->version(), version) << c.name;
        EXPECT_EQ(mesh->vertices().size(), vertices) << c.name;
    }
}

// What stays of a mesh whose lists went: enough to draw its video copy, cull it and place its
// collider, and nothing to splice into.
TEST(MeshReleaseTest, KeepsVersionBoundsAndCountsAndFreesTheLists) {
    MeshPtr mesh = MeshOf(Quads(3, 0.0f));
    // The bounds have to be worked out while the vertices are still there, since they are compared
    // after the release.
    mesh->RecalculateBounds();
    const uint64_t version = mesh->version();
    const Bounds bounds = mesh->bounds();
    mesh->ReleaseLists();
    EXPECT_TRUE(mesh->listsReleased());
    EXPECT_EQ(mesh->version(), version);
    EXPECT_EQ(mesh->bounds().center, bounds.center);
    EXPECT_EQ(mesh->bounds().extents, bounds.extents);
    // 3 quads give 12 vertices and 18 indices, so 6 triangles. The counts must outlive the lists,
    // which is also why empty() stays false.
    EXPECT_EQ(mesh->vertexCount(), 12);
    EXPECT_EQ(mesh->triangleCount(), 6);
    EXPECT_FALSE(mesh->empty());
    // Capacity is checked rather than size, because clearing a vector leaves it empty but keeps
    // its memory.
    for (size_t capacity : {mesh->vertices().capacity(), mesh->uv().capacity(),
                            mesh->normals().capacity(), mesh->triangles().capacity()})
        EXPECT_EQ(capacity, 0u);

    const Lists one = Quads(1, 50.0f);
    // A run put at 0 with nothing removed is accepted by a mesh that is merely empty (the
    // IntoAnEmptyMesh case), so null here shows that released lists are told apart from empty
    // ones.
    EXPECT_EQ(mesh->Splice(0, 0, 0, 0, {one.v, one.uv, one.n, one.t}, {}, {}), nullptr);
    EXPECT_EQ(mesh->version(), version);

    // Lists set again make a mesh with lists, at a new version.
    mesh->SetVertices(one.v);
    mesh->SetTriangles(one.t);
    EXPECT_FALSE(mesh->listsReleased());
    EXPECT_NE(mesh->version(), version);
    // The count follows the new lists again instead of the 12 kept from the release.
    EXPECT_EQ(mesh->vertexCount(), 4);
}

}  // namespace
}  // namespace by
