/*
 * Checks when ShadowCache asks for the shadow map to be drawn again. NeedsRedraw compares the
 * light's matrix and the list of casters with those of the last call and remembers the new ones,
 * so a change is reported once and the next call with the same input returns false. CasterScene
 * provides a cache that has already seen its scene; the tests alter one thing and ask again.
 * Forget drops what was remembered.
 */
#include "platform/render/ShadowCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace by {
namespace {

// Makes a new mesh on each call, so two casters, or an old and a new one, never share it.
MeshPtr Triangle() {
    auto m = std::make_shared<Mesh>("caster");
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m->SetTriangles({0, 1, 2});
    m->RecalculateBounds();
    return m;
}

// Two casters, one of them a cut-out with a texture, in a light box; the map drawn once.
struct CasterScene {
    CasterScene() {
        auto solid = std::make_shared<Material>();
        auto leaves = std::make_shared<Material>();
        leaves->kind = MaterialKind::Cutout;
        leaves->mainTexture = std::make_shared<Texture>(2, 2);
        // Fixes the order the tests rely on: casters[0] is the solid one and casters[1] the
        // cut-out.
        for (const MaterialPtr& m : {solid, leaves}) {
            RenderItem item;
            item.mesh = Triangle();
            item.material = m;
            casters.push_back(item);
        }
        frame = Matrix4x4::Orthographic(-10, 10, -10, 10, -50, 50);
        // The answer is not needed; the call makes the cache remember this scene, so a later true
        // can only come from what a test changed.
        cache.NeedsRedraw(frame, casters);
    }
    ShadowCache cache;
    Matrix4x4 frame;
    std::vector<RenderItem> casters;
};

TEST(ShadowCacheTest, DrawsTheFirstTimeAndKeepsTheMapWhileNothingChanges) {
    // A cache of its own, because the one inside the scene has already had its first call.
    ShadowCache cache;
    CasterScene s;
    EXPECT_TRUE(cache.NeedsRedraw(s.frame, s.casters));
    EXPECT_FALSE(cache.NeedsRedraw(s.frame, s.casters));
    // Equal copies of the casters (a new frame's list) are the same casters.
    std::vector<RenderItem> copy = s.casters;
    EXPECT_FALSE(cache.NeedsRedraw(s.frame, copy));
    cache.Forget();
    EXPECT_TRUE(cache.NeedsRedraw(s.frame, s.casters));
}

TEST(ShadowCacheTest, EveryChangeToWhatTheMapShowsDrawsItAgainOnce) {
    struct ChangeCase {
        std::string what;
        std::function<void(CasterScene&)> change;
    };
    // Some changes keep the same pointers: a mesh rebuilt in place, a repainted texture, a new
    // threshold or kind. Comparing addresses alone would miss them. The moved box keeps its width
    // of 20 and slides by 4, from -10..10 to -6..14.
    const std::vector<ChangeCase> cases = {
        {"the box moved a step",
         [](CasterScene& s) { s.frame = Matrix4x4::Orthographic(-6, 14, -10, 10, -50, 50); }},
        {"a mesh rebuilt in place",
         [](CasterScene& s) {
             s.casters[0].mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
         }},
        {"a mesh replaced", [](CasterScene& s) { s.casters[0].mesh = Triangle(); }},
        {"a caster moved",
         [](CasterScene& s) {
             s.casters[1].localToWorld = Matrix4x4::Translate({0, 1, 0});
         }},
        {"a caster came into the box", [](CasterScene& s) { s.casters.push_back(s.casters[0]); }},
        {"a caster left the box", [](CasterScene& s) { s.casters.pop_back(); }},
        {"a cut-out texture repainted",
         [](CasterScene& s) {
             s.casters[1].material->mainTexture->SetPixel(0, 0, Color::clear());
         }},
        {"a cut-out threshold changed",
         [](CasterScene& s) { s.casters[1].material->alphaCutoff = 0.9f; }},
        {"a solid caster became a cut-out",
         [](CasterScene& s) { s.casters[0].material->kind = MaterialKind::Cutout; }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case, so that changes do not add up.
        CasterScene s;
        c.change(s);
        EXPECT_TRUE(s.cache.NeedsRedraw(s.frame, s.casters));
        EXPECT_FALSE(s.cache.NeedsRedraw(s.frame, s.casters)) << "drawn once, then kept";
    }
}

TEST(ShadowCacheTest, AMeshFreedAndAnotherMadeInItsPlaceIsANewCaster) {
    CasterScene s;
    std::weak_ptr<Mesh> old = s.casters[0].mesh;
    s.casters[0].mesh.reset();
    // Holds only if nobody else owns the mesh, the cache included: a cache that kept shared
    // pointers would hold dropped meshes in memory and fail here.
    ASSERT_TRUE(old.expired());
    // Whatever address the new mesh gets, a mesh that is gone never counts as unchanged.
    s.casters[0].mesh = Triangle();
    // The new mesh has the same shape and may land at the freed address, so neither of these can
    // be what tells the two apart.
    EXPECT_TRUE(s.cache.NeedsRedraw(s.frame, s.casters));
}

TEST(ShadowCacheTest, ASolidCastersTextureDoesNotShowInTheMap) {
    CasterScene s;
    s.casters[0].material->mainTexture = std::make_shared<Texture>(4, 4);
    // A solid caster's outline comes from its mesh alone, so a new texture must not cost a redraw,
    // unlike the repainted cut-out above.
    EXPECT_FALSE(s.cache.NeedsRedraw(s.frame, s.casters));
}

}  // namespace
}  // namespace by
