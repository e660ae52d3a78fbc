#include <gtest/gtest.h>

#include "platform/app/FreedMemory.h"
#include "platform/app/RunState.h"

namespace by {
namespace {

class FreedMemoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RunState::ResetAll();
        FreedMemory::SetReturner([this] { ++returns; });
    }
    void TearDown() override { RunState::ResetAll(); }
    int returns = 0;
};

// Nothing goes back unasked; any number of asks before the next return cost one.
TEST_F(FreedMemoryTest, ReturnsOnlyWhenAskedAndOnceForManyAsks) {
    EXPECT_FALSE(FreedMemory::ReturnIfAsked());
    EXPECT_EQ(returns, 0);
    FreedMemory::ReturnSoon();
    FreedMemory::ReturnSoon();
    EXPECT_TRUE(FreedMemory::asked());
    EXPECT_TRUE(FreedMemory::ReturnIfAsked());
    EXPECT_FALSE(FreedMemory::asked());
    EXPECT_FALSE(FreedMemory::ReturnIfAsked());
    EXPECT_EQ(returns, 1);
    FreedMemory::ReturnSoon();
    EXPECT_TRUE(FreedMemory::ReturnIfAsked());
    EXPECT_EQ(returns, 2);
}

// A new run forgets an ask left over and the fake; the system's own return then runs (with
// glibc, malloc_trim), which must be safe to call at any time.
TEST_F(FreedMemoryTest, ANewRunForgetsTheAskAndTheFake) {
    FreedMemory::ReturnSoon();
    RunState::ResetAll();
    EXPECT_FALSE(FreedMemory::asked());
    FreedMemory::ReturnSoon();
    EXPECT_TRUE(FreedMemory::ReturnIfAsked());
    EXPECT_EQ(returns, 0);
}

}  // namespace
}  // namespace by
