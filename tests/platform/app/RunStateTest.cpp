#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app/RunState.h"

namespace by {
namespace {

// Two statics of this test program, registered as game code registers its own.
int g_counter = 0;
std::string g_name = "fresh";
const RunStateReset kCounterReset{"test counter", [] { g_counter = 0; }};
const RunStateReset kNameReset{"test name", [] { g_name = "fresh"; }};

TEST(RunState, ResetAllPutsEveryRegisteredStaticBack) {
    g_counter = 41;
    g_name = "changed";
    RunState::ResetAll();
    EXPECT_EQ(g_counter, 0);
    EXPECT_EQ(g_name, "fresh");
}

TEST(RunState, ResetsAreKeptInTheOrderTheyWereRegistered) {
    std::vector<std::string> names = RunState::Names();
    auto counter = std::find(names.begin(), names.end(), "test counter");
    auto name = std::find(names.begin(), names.end(), "test name");
    ASSERT_NE(counter, names.end());
    ASSERT_NE(name, names.end());
    EXPECT_LT(counter, name);
}

TEST(RunState, EachNameIsRegisteredOnce) {
    // A header's inline registration runs once however many files include it.
    std::vector<std::string> names = RunState::Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
}  // namespace by
