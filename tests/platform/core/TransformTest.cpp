#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

using TransformTest = test::EngineTest;

TEST_F(TransformTest, WorldAndLocalThroughAParent) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    p->transform().SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("c", &p->transform());
    c->transform().SetLocalPosition({0, 0, 1});
    EXPECT_EQ(c->transform().position(), Vector3(12, 0, 0));
    EXPECT_EQ(c->transform().forward(), Vector3(1, 0, 0));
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
    EXPECT_GT(c->transform().version(), v);
}

TEST_F(TransformTest, FindChildPathAndCyclesRefused) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", &a->transform());
    GameObject* c = GameObject::Create("c", &b->transform());
    EXPECT_EQ(a->transform().Find("b/c"), &c->transform());
    EXPECT_EQ(a->transform().Find("c"), nullptr);
    a->transform().SetParent(&c->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

}  // namespace
}  // namespace by
