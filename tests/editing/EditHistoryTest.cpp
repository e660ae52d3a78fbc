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

}  // namespace
}  // namespace by
