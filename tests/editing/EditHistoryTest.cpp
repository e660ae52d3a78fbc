#include <gtest/gtest.h>

#include "editing/EditHistory.h"

namespace by {
namespace {

CellEdit Edit(int x, uint8_t before, uint8_t after) {
    return {{0, 0}, x, 5, 0, before, 0, after, 0};
}

TEST(EditHistory, StepsUndoAndRedoInOrderAndANewStepDropsTheRedo) {
    EditHistory h;
    h.Begin(1);
    h.Add(Edit(1, 0, 4));
    h.Add(Edit(2, 0, 4));
    h.End();
    h.Begin(1);
    h.Add(Edit(3, 7, 0));
    h.End();
    std::vector<CellEdit> last = h.TakeUndo(1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].lx, 3);
    std::vector<CellEdit> box = h.TakeUndo(1);
    ASSERT_EQ(box.size(), 2u);  // the two cells of one step come back together
    EXPECT_FALSE(h.CanUndo(1));
    EXPECT_TRUE(h.CanRedo(1));
    EXPECT_EQ(h.TakeRedo(1).size(), 2u);
    h.Begin(1);
    h.Add(Edit(9, 0, 1));
    h.End();
    EXPECT_FALSE(h.CanRedo(1));
    EXPECT_TRUE(h.TakeRedo(1).empty());
}

TEST(EditHistory, EditsThatChangeNothingMakeNoStep) {
    EditHistory h;
    h.Begin(1);
    h.Add(Edit(1, 4, 4));
    h.End();
    EXPECT_FALSE(h.CanUndo(1));
    h.Add(Edit(1, 0, 4));  // outside a step
    EXPECT_FALSE(h.CanUndo(1));
}

TEST(EditHistory, AnotherWorldForgetsTheSteps) {
    EditHistory h;
    h.Begin(1);
    h.Add(Edit(1, 0, 4));
    h.End();
    EXPECT_FALSE(h.CanUndo(2));
    EXPECT_TRUE(h.TakeUndo(2).empty());
    EXPECT_FALSE(h.CanUndo(1));  // gone for good, not kept for a return to world 1
}

TEST(EditHistory, OnlyTheNewestStepsAreKept) {
    EditHistory h;
    for (size_t i = 0; i < EditHistory::kMaxSteps + 5; ++i) {
        h.Begin(1);
        h.Add(Edit(static_cast<int>(i), 0, 1));
        h.End();
    }
    size_t undone = 0;
    int oldest = -1;
    while (h.CanUndo(1)) {
        oldest = h.TakeUndo(1)[0].lx;
        ++undone;
    }
    EXPECT_EQ(undone, EditHistory::kMaxSteps);
    EXPECT_EQ(oldest, 5);
}

TEST(EditHistory, BigStepsAreKeptWithinACellBudgetNewestFirst) {
    EditHistory h(10);
    auto step = [&h](int first, int cells) {
        h.Begin(1);
        for (int i = 0; i < cells; ++i) h.Add(Edit(first + i, 0, 1));
        h.End();
    };
    step(0, 4);
    step(100, 4);
    step(200, 4);  // 12 cells: the first step goes
    std::vector<int> firsts;
    while (h.CanUndo(1)) firsts.push_back(h.TakeUndo(1)[0].lx);
    EXPECT_EQ(firsts, (std::vector<int>{200, 100}));
    // Redone steps count again: both come back within the budget.
    EXPECT_EQ(h.TakeRedo(1)[0].lx, 100);
    EXPECT_EQ(h.TakeRedo(1)[0].lx, 200);
    EXPECT_TRUE(h.CanUndo(1));
    // One step larger than the budget is still kept, alone.
    step(300, 25);
    firsts.clear();
    while (h.CanUndo(1)) firsts.push_back(h.TakeUndo(1)[0].lx);
    EXPECT_EQ(firsts, (std::vector<int>{300}));
}

}  // namespace
}  // namespace by
