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
    EditStep last = h.TakeUndo(1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].lx, 3);
    EditStep box = h.TakeUndo(1);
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

// A step gives its cells back as they were added, forwards and backwards, whether they come
// in runs along x or each on its own (another row, another chunk, a gap, x going back).
TEST(EditHistory, AStepGivesItsCellsBackInOrderBothWays) {
    const std::vector<CellEdit> cells = {
        {{0, 0}, 3, 5, 1, 0, 0, 2, 1},   {{0, 0}, 4, 5, 1, 1, 2, 2, 3},
        {{0, 0}, 5, 5, 1, 7, 3, 0, 3},   {{25, 0}, 6, 5, 1, 1, 0, 2, 0},
        {{25, 0}, 8, 5, 1, 1, 0, 2, 0},  {{25, 0}, 7, 5, 1, 4, 0, 2, 0},
        {{25, 0}, 8, 6, 1, 1, 0, 2, 0},  {{25, 0}, 9, 6, 2, 1, 0, 2, 0},
        {{25, 0}, 10, 6, 2, 9, 1, 2, 0}, {{-25, 50}, 0, 99, 24, 255, 3, 1, 2}};
    EditStep step;
    for (const CellEdit& c : cells) step.Add(c);
    auto same = [](const CellEdit& a, const CellEdit& b) {
        return a.origin == b.origin && a.lx == b.lx && a.y == b.y && a.lz == b.lz &&
               a.beforeBlock == b.beforeBlock && a.beforeRot == b.beforeRot &&
               a.afterBlock == b.afterBlock && a.afterRot == b.afterRot;
    };
    ASSERT_EQ(step.size(), cells.size());
    std::vector<CellEdit> forwards, backwards;
    step.ForEach(false, [&](const CellEdit& e) { forwards.push_back(e); });
    step.ForEach(true, [&](const CellEdit& e) { backwards.push_back(e); });
    ASSERT_EQ(forwards.size(), cells.size());
    ASSERT_EQ(backwards.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_TRUE(same(step[i], cells[i])) << i;
        EXPECT_TRUE(same(forwards[i], cells[i])) << i;
        EXPECT_TRUE(same(backwards[cells.size() - 1 - i], cells[i])) << i;
    }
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
