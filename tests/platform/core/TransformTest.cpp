/*
 * Builds small parent and child hierarchies in a test engine and checks what a change to one
 * transform does to the others. World values are worked out through the parent chain, so the tests
 * move, scale or reparent an ancestor and then read the child. Two tests deal with bookkeeping
 * that other code reads: a version number that grows with ancestor changes, and a static list of
 * changed transforms that a reader empties with ClearTouched.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Object.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

using TransformTest = test::EngineTest;

// The parent scales, then rotates, then moves the child's local point: (0, 0, 1) doubles to (0, 0,
// 2), a quarter turn about y makes it (2, 0, 0), and adding (10, 0, 0) gives (12, 0, 0).
TEST_F(TransformTest, WorldAndLocalThroughAParent) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("c", &p->transform());
    c->transform().SetLocalPosition({0, 0, 1});
    EXPECT_EQ(c->transform().position(), Vector3(12, 0, 0));
    EXPECT_EQ(c->transform().forward(), Vector3(1, 0, 0));
    // With true the world place is kept, so the scale inherited from the parent moves into the
    // local scale. With false, below, the local numbers stay as they are and the world place
    // changes instead.
    c->transform().SetParent(nullptr, true);
    EXPECT_EQ(c->transform().position(), Vector3(12, 0, 0));
    EXPECT_EQ(c->transform().localScale(), Vector3(2, 2, 2));
    c->transform().SetParent(&p->transform(), false);
    EXPECT_EQ(c->transform().localPosition(), Vector3(12, 0, 0));
}

TEST_F(TransformTest, VersionGrowsWhenAnAncestorMoves) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", &p->transform());
    unsigned long v = c->transform().version();
    p->transform().SetPosition({1, 0, 0});
    // Nothing was set on the child itself. A holder of its version can only notice the move
    // because the ancestor's change counts too.
    EXPECT_GT(c->transform().version(), v);
}

// The world matrix is kept between changes: every change anywhere up the chain must show in
// the next one asked for, however often it was asked before.
TEST_F(TransformTest, TheWorldMatrixFollowsEveryChangeUpTheChain) {
    GameObject* g = GameObject::Create("g");
    GameObject* p = GameObject::Create("p", &g->transform());
    GameObject* c = GameObject::Create("c", &p->transform());
    c->transform().SetLocalPosition({0, 0, 1});
    auto world = [&] { return c->transform().localToWorldMatrix().MultiplyPoint3x4({0, 0, 0}); };
    // Asking before the first change matters: it gives the transform a matrix to keep, which the
    // grandparent's move must then make stale.
    EXPECT_EQ(world(), Vector3(0, 0, 1));
    g->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(world(), Vector3(5, 0, 1)) << "a grandparent moved";
    p->transform().SetLocalScale({1, 1, 3});
    EXPECT_EQ(world(), Vector3(5, 0, 3)) << "a parent scaled";
    c->transform().SetLocalPosition({0, 2, 1});
    EXPECT_EQ(world(), Vector3(5, 2, 3)) << "the transform itself moved";
    GameObject* other = GameObject::Create("other");
    other->transform().SetPosition({0, 100, 0});
    c->transform().SetParent(&other->transform(), false);
    // Nothing of the old chain may remain: the local (0, 2, 1) plus the new parent's (0, 100, 0),
    // without the 5 in x or the tripled z.
    EXPECT_EQ(world(), Vector3(0, 102, 1)) << "a new parent, the local place kept";
    EXPECT_EQ(c->transform().position(), world());
}

// The list of changed transforms lasts from one reader's look to the next, over frames; one
// freed meanwhile must not be named on it.
TEST_F(TransformTest, TheListOfChangesKeepsOverFramesAndNamesNothingFreed) {
    // The list is static, so changes made before this point are dropped first.
    Transform::ClearTouched();
    GameObject* kept = GameObject::Create("kept");
    GameObject* gone = GameObject::Create("gone");
    GameObject* child = GameObject::Create("child", &gone->transform());
    kept->transform().SetPosition({1, 0, 0});
    gone->transform().SetPosition({2, 0, 0});
    child->transform().SetLocalPosition({0, 1, 0});
    kept->transform().SetPosition({3, 0, 0});  // listed once
    // The child goes with its parent, so neither may be named below, though both were changed
    // before.
    Destroy(gone);
    Step(2);
    std::vector<const Transform*> named;
    // Empty entries are allowed in the list, so a reader has to check each one for null.
    for (const Transform* t : Transform::Touched())
        if (t) named.push_back(t);
    EXPECT_FALSE(Transform::TouchedOverflowed());
    EXPECT_EQ(named, std::vector<const Transform*>{&kept->transform()});
    Transform::ClearTouched();
    EXPECT_TRUE(Transform::Touched().empty());
    kept->transform().SetLocalScale({2, 2, 2});
    // Being listed once must not outlast the clear: the same transform has to appear again at its
    // next change.
    EXPECT_EQ(Transform::Touched(), std::vector<const Transform*>{&kept->transform()});
}

TEST_F(TransformTest, FindChildPathAndCyclesRefused) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    GameObject* c = GameObject::Create("c", &b->transform());
    EXPECT_EQ(a->transform().Find("b/c"), &c->transform());
    // Find goes down one level for each part of the path; a grandchild's bare name does not match.
    EXPECT_EQ(a->transform().Find("c"), nullptr);
    // c is below a, so this would close a loop. The call leaves a as a root instead.
    a->transform().SetParent(&c->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

}  // namespace
}  // namespace by
