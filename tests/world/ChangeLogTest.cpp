/*
 * Checks the ordered log of block edits, in which Record drops the earliest record of the same
 * cell and chunk and appends the new one, while push_back appends without looking. Runs may also
 * be queued with RecordLater and settled bit by bit, and must end as if recorded one at a time.
 * Small cases are traced by hand; random ones are compared with a log filled singly or with a
 * plain vector. Order matters throughout, because on replay a later record of a cell overrides an
 * earlier one.
 */
#include "world/ChangeLog.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace by {
namespace {

// The chunk is a pair, so its z coordinate is stored in chunk.y, which is what the comparisons
// below read.
Change At(float x, float y, float z, float cx, float cz, uint8_t block, uint8_t rot = 0) {
    return Change({x, y, z}, {cx, cz}, block, rot);
}

// Iterating takes in any records still waiting, so the result is the settled order.
std::vector<Change> InOrder(const ChangeLog& log) {
    return {log.begin(), log.end()};
}

std::vector<Change> OfChunk(const ChangeLog& log, float cx, float cz) {
    std::vector<Change> out;
    log.ForEachInChunk({cx, cz}, [&](const Change& c) { out.push_back(c); });
    return out;
}

// Compares floats by value: 0 and -0 count as the same, and a record with NaN is not the same even
// as itself. Tests with NaN in their records compare bits instead.
bool Same(const Change& a, const Change& b) {
    return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.pos.z == b.pos.z &&
           a.chunk.x == b.chunk.x && a.chunk.y == b.chunk.y && a.block == b.block && a.rot == b.rot;
}

// A deletion is a record with block 0, not the absence of one. Of blocks 7, 9 and 0, the 7 goes
// because the 0 names its cell, which leaves 9 and then 0.
TEST(ChangeLogTest, AddingThenDeletingACellLeavesOneDeletionAtTheEnd) {
    ChangeLog log;
    log.Record(At(1, 2, 3, 0, 0, 7));
    log.Record(At(4, 4, 4, 0, 0, 9));
    log.Record(At(1, 2, 3, 0, 0, 0));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(Same(log.front(), At(4, 4, 4, 0, 0, 9)));
    EXPECT_TRUE(Same(log.back(), At(1, 2, 3, 0, 0, 0)));
}

TEST(ChangeLogTest, RotatingFourTimesLeavesOneRecordWithRotationZero) {
    ChangeLog log;
    for (uint8_t r : {1, 2, 3, 0}) log.Record(At(5, 6, 7, 25, -50, 12, r));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(Same(log.front(), At(5, 6, 7, 25, -50, 12, 0)));
}

// The log holds blocks 3, 4, 5 before the edit. Recording 6 removes the 3 alone, though 4 names
// the same cell, and leaves 4, 5, 6.
TEST(ChangeLogTest, AppendedDuplicatesStayAndAnEditDropsOnlyTheEarliest) {
    ChangeLog log;
    log.push_back(At(1, 1, 1, 0, 0, 3));
    log.push_back(At(1, 1, 1, 0, 0, 4));
    log.push_back(At(2, 2, 2, 0, 0, 5));
    EXPECT_EQ(log.size(), 3u);
    log.Record(At(1, 1, 1, 0, 0, 6));
    std::vector<Change> all = InOrder(log);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].block, 4);
    EXPECT_EQ(all[1].block, 5);
    EXPECT_EQ(all[2].block, 6);
}

// A cell is known by its place and its chunk together; these two chunks differ only in the sign of
// one coordinate.
TEST(ChangeLogTest, TheSameLocalCellInTwoChunksGivesTwoIndependentRecords) {
    ChangeLog log;
    log.Record(At(3, 10, 4, 25, -50, 1));
    log.Record(At(3, 10, 4, 25, 50, 2));
    log.Record(At(3, 10, 4, 25, -50, 3));
    ASSERT_EQ(log.size(), 2u);
    ASSERT_EQ(OfChunk(log, 25, -50).size(), 1u);
    EXPECT_EQ(OfChunk(log, 25, -50)[0].block, 3);
    ASSERT_EQ(OfChunk(log, 25, 50).size(), 1u);
    EXPECT_EQ(OfChunk(log, 25, 50)[0].block, 2);
    EXPECT_TRUE(OfChunk(log, 50, -50).empty());
}

// The two zeros differ in their bits but compare equal, so an index keyed on raw bits would split
// one cell in two. NaN equals nothing, so neither NaN record replaces the other and the size goes
// from 1 to 3.
TEST(ChangeLogTest, PositiveAndNegativeZeroNameOneCellAndNaNNamesNone) {
    ChangeLog log;
    log.Record(At(0, 5, 0, 0, -25, 1));
    log.Record(At(-0.0f, 5, 0, -0.0f, -25, 2));
    EXPECT_EQ(log.size(), 1u);
    float nan = std::nanf("");
    log.Record(At(nan, 5, 0, 0, 0, 3));
    log.Record(At(nan, 5, 0, 0, 0, 4));
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(OfChunk(log, 0, 0).size(), 0u);  // a NaN cell lies in no chunk
}

TEST(ChangeLogTest, ClearEmptiesTheLogAndItsIndex) {
    ChangeLog log;
    log.Record(At(1, 1, 1, 0, 0, 1));
    log.clear();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(OfChunk(log, 0, 0).empty());
    // The same cell again: an index entry left over from before the clear would point at a record
    // that is gone.
    log.Record(At(1, 1, 1, 0, 0, 2));
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(OfChunk(log, 0, 0)[0].block, 2);
}

// Logs filled by runs (RecordAll, and RecordLater settled a little at a time) against one
// filled record by record, over thousands of cells in several chunks (the cell index grows and
// its slots collide), with cells repeated within a run, appended duplicates and records with
// NaN in them.
TEST(ChangeLogTest, RecordingARunIsRecordingItsCellsOneByOne) {
    // A fixed seed makes a failure come back on the next run.
    std::mt19937 rng(7);
    ChangeLog runs, single, later;
    auto pick = [&](int n) { return static_cast<int>(rng() % n); };
    const float nan = std::nanf("");
    for (int step = 0; step < 400; ++step) {
        std::vector<Change> run;
        // Five values each way, from -50 to 50, give 25 chunks.
        const float cx = 25.0f * (pick(5) - 2), cz = 25.0f * (pick(5) - 2);
        const int y = pick(40), z = pick(25), length = 1 + pick(30);
        for (int x = 0; x < length; ++x) {
            // A run longer than 25 wraps round and names its first cells again: at length 30, x
            // from 25 to 29 becomes 0 to 4.
            float px = static_cast<float>(x % 25);
            if (pick(50) == 0) px = nan;
            if (pick(20) == 0) px = static_cast<float>(pick(3));  // again within the run
            run.push_back(At(px, static_cast<float>(y), static_cast<float>(z), cx, cz,
                             static_cast<uint8_t>(pick(256)), static_cast<uint8_t>(pick(4))));
        }
        // Puts a duplicate in front of the run, so the run's own first record has an earlier one
        // to drop.
        if (pick(10) == 0) {
            runs.push_back(run.front());
            single.push_back(run.front());
            later.push_back(run.front());
        }
        runs.RecordAll(run);
        for (const Change& c : run) single.Record(c);
        if (pick(2) == 0) {
            later.RecordLater(run);
        } else {
            std::vector<Change> taken = run;  // taken over, or copied when others wait
            later.RecordLaterFrom(taken);
            ASSERT_TRUE(taken.empty());
        }
        if (pick(4) == 0) {
            // A single edit, maybe while records wait.
            const Change one = run[static_cast<size_t>(pick(static_cast<int>(run.size())))];
            runs.Record(one);
            single.Record(one);
            later.Record(one);
        }
        // Settles up to 39 records, at times none, so that later edits meet a queue left partly
        // done.
        if (pick(3) == 0) later.Settle(static_cast<size_t>(pick(40)));
    }
    // Replayed before it settles, the log leaves every cell as the settled log does.
    auto replayed = [](const ChangeLog& log, float cx, float cz, bool settle) {
        // A later put overwrites an earlier one, so the map holds what a replay leaves in each
        // cell and shows a wrong order as a wrong block. NaN would break the ordering of its keys,
        // so the walks must leave such cells out.
        std::map<std::tuple<float, float, float>, std::pair<int, int>> cells;
        auto put = [&](const Change& c) { cells[{c.pos.x, c.pos.y, c.pos.z}] = {c.block, c.rot}; };
        if (settle)
            log.ForEachInChunk({cx, cz}, put);
        else
            log.ReplayChunk({cx, cz}, put);
        return cells;
    };
    // With nothing waiting, the comparison of the unsettled replay would prove nothing.
    ASSERT_FALSE(later.settled());
    for (float cx = -50; cx <= 50; cx += 25)
        for (float cz = -50; cz <= 50; cz += 25) {
            const auto unsettled = replayed(later, cx, cz, false);
            // Replaying must leave the queue alone; if it settled the log, the chunks after the
            // first would be tested in the settled state only.
            ASSERT_FALSE(later.settled());
            EXPECT_EQ(unsettled, replayed(single, cx, cz, true)) << cx << " " << cz;
        }
    EXPECT_EQ(later.size(), single.size());  // reading it settles it
    EXPECT_TRUE(later.settled());
    // Bit for bit, so that records with NaN compare too.
    auto bits = [](const Change& c) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(c.pos.x),
                                     std::bit_cast<uint32_t>(c.pos.y),
                                     std::bit_cast<uint32_t>(c.pos.z),
                                     std::bit_cast<uint32_t>(c.chunk.x),
                                     std::bit_cast<uint32_t>(c.chunk.y),
                                     c.block,
                                     c.rot};
    };
    const std::vector<Change> b = InOrder(single);
    // Makes sure the random steps left a log large enough to be worth comparing.
    ASSERT_GT(b.size(), 3000u);
    for (const ChangeLog* log : {&runs, &later}) {
        const std::vector<Change> a = InOrder(*log);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(bits(a[i]), bits(b[i])) << i;
        for (float cx = -50; cx <= 50; cx += 25)
            for (float cz = -50; cz <= 50; cz += 25) {
                const std::vector<Change> ra = OfChunk(*log, cx, cz), rb = OfChunk(single, cx, cz);
                ASSERT_EQ(ra.size(), rb.size());
                // Comparing by value is enough here, since the walk over a chunk gives no NaN
                // cells.
                for (size_t i = 0; i < ra.size(); ++i) ASSERT_TRUE(Same(ra[i], rb[i]));
            }
    }
    // Edited again after settling, it goes on as the others do.
    const Change again = At(3, 4, 5, 25, 25, 9, 1);
    // The second copy replaces the first even while both wait, so the log gains at most one
    // record.
    later.RecordLater(std::vector<Change>{again, again});
    single.Record(again);
    single.Record(again);
    EXPECT_EQ(later.size(), single.size());
    EXPECT_TRUE(Same(later.back(), again));
}

// An edit made while records of RecordLater wait waits behind them, and comes out as if
// everything had been recorded in turn; a push_back, which keeps duplicates, takes them in
// first.
TEST(ChangeLogTest, AnEditWhileRecordsWaitWaitsBehindThem) {
    ChangeLog log;
    log.Record(At(1, 5, 1, 0, 0, 7));
    // Cells are told apart by x here. Settling turns 1:7 into 0:3, 1:3; the edit 0:9 then drops
    // 0:3, and 2:4 comes last, giving 1:3, 0:9, 2:4.
    log.RecordLater(std::vector<Change>{At(0, 5, 1, 0, 0, 3), At(1, 5, 1, 0, 0, 3)});
    log.Record(At(0, 5, 1, 0, 0, 9));
    EXPECT_FALSE(log.settled());
    // A run recorded at once also has to queue, or it would overtake the edits already waiting.
    log.RecordAll(std::vector<Change>{At(2, 5, 1, 0, 0, 4)});
    EXPECT_FALSE(log.settled());
    const std::vector<Change> order = InOrder(log);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_TRUE(Same(order[0], At(1, 5, 1, 0, 0, 3)));
    EXPECT_TRUE(Same(order[1], At(0, 5, 1, 0, 0, 9)));
    EXPECT_TRUE(Same(order[2], At(2, 5, 1, 0, 0, 4)));
    log.RecordLater(std::vector<Change>{At(2, 5, 1, 0, 0, 5)});
    log.push_back(At(2, 5, 1, 0, 0, 6));
    EXPECT_TRUE(log.settled());
    // The queued 5 replaces the 4 in its cell, which keeps three records; the appended 6 is a
    // duplicate and makes four.
    EXPECT_EQ(log.size(), 4u);
}

// The indexed log against the plain ordered list it stands for: the same operations must
// leave the same records in the same order, overall and per chunk.
TEST(ChangeLogTest, BehavesLikeAPlainOrderedListUnderRandomEdits) {
    std::mt19937 rng(20240601);
    ChangeLog log;
    std::vector<Change> reference;
    auto pick = [&](int n) { return static_cast<int>(rng() % n); };
    for (int step = 0; step < 20000; ++step) {
        // There are only 18 places in 6 chunks, 108 cells in all, so edits keep hitting cells that
        // already have records or duplicates.
        Change c = At(pick(3), pick(2), pick(3), 25.0f * (pick(3) - 1), 25.0f * pick(2),
                      static_cast<uint8_t>(pick(256)), static_cast<uint8_t>(pick(4)));
        int op = pick(100);
        // About 70 in 100 steps record, 29 append and 1 clears, so the log grows a fair way
        // between clears.
        if (op < 70) {
            for (auto it = reference.begin(); it != reference.end(); ++it) {
                if (it->pos == c.pos && it->chunk.x == c.chunk.x && it->chunk.y == c.chunk.y) {
                    reference.erase(it);
                    // Stopping at the first match is the rule under test: later duplicates of the
                    // cell stay.
                    break;
                }
            }
            reference.push_back(c);
            log.Record(c);
        } else if (op < 99) {
            reference.push_back(c);
            log.push_back(c);
        } else {
            reference.clear();
            log.clear();
        }
        // Comparing whole logs is slow, so it is done at step 0 and each 97th step after it, while
        // the edits go on in between.
        if (step % 97 != 0) continue;
        std::vector<Change> all = InOrder(log);
        ASSERT_EQ(all.size(), reference.size()) << "step " << step;
        ASSERT_EQ(log.size(), reference.size());
        for (size_t i = 0; i < all.size(); ++i) ASSERT_TRUE(Same(all[i], reference[i])) << i;
        // These are all the chunks the edits can name, and filtering the reference in order gives
        // the order expected within each.
        for (float cx : {-25.0f, 0.0f, 25.0f}) {
            for (float cz : {0.0f, 25.0f}) {
                std::vector<Change> mine = OfChunk(log, cx, cz), theirs;
                for (const Change& r : reference)
                    if (r.chunk.x == cx && r.chunk.y == cz) theirs.push_back(r);
                ASSERT_EQ(mine.size(), theirs.size());
                for (size_t i = 0; i < mine.size(); ++i) ASSERT_TRUE(Same(mine[i], theirs[i]));
            }
        }
    }
}

}  // namespace
}  // namespace by
