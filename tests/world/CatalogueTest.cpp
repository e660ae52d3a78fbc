/*
 * Feeds short catalogue texts to a GameCore and checks the names, atlas rows and ids it makes of
 * them. A block's id is its position among the non-empty lines, so names and rows must stay in
 * step even when a line is bad. Names belong to the core but rows are static, so each new core's
 * rows take the place of the last one's. The captured log shows what was counted and reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestEngine.h"
#include "world/GameCore.h"

namespace by {
namespace {

class CatalogueTest : public test::EngineTest {
  protected:
    // A core reading this catalogue text when it is created.
    GameCore* CoreWith(const std::string& text) {
        // The core reads its text as it is created, so the text has to be set before construction
        // ends; after EndConstruction it would come too late.
        engine->BeginConstruction();
        GameCore* c = GameObject::Create("World")->AddComponent<GameCore>();
        c->uvfile = text;
        engine->EndConstruction();
        return c;
    }
};

// Places not given stay 0. Callers must pass no more numbers than a row holds, as nothing here
// checks the count.
UVRow Row(std::initializer_list<int> v) {
    UVRow r{};
    int i = 0;
    for (int n : v) r[i++] = n;
    return r;
}

// Twelve numbers fill a row as they stand; two are repeated six times, so "5,7" becomes 5,7,5,7
// and so on. Spaces and a plus sign are accepted around numbers, and the name ends at the second
// semicolon.
TEST_F(CatalogueTest, ReadsTwelveOrTwoNumbersAndANamePerLine) {
    GameCore* core = CoreWith(
        "0,0;air\n"
        "1,2,3,4,5,6,7,8,9,10,11,12;grass\n"
        "5,7;sand\n"
        " -3 , +4 ;odd\n"
        "2,2;water;ignored;too\n");
    ASSERT_EQ(core->block_names.size(), 5u);
    ASSERT_EQ(GameCore::uvtables.size(), 5u);
    EXPECT_EQ(GameCore::instance, core);
    EXPECT_EQ(GameCore::uvtables[1], Row({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(GameCore::uvtables[2], Row({5, 7, 5, 7, 5, 7, 5, 7, 5, 7, 5, 7}));
    EXPECT_EQ(GameCore::uvtables[3], Row({-3, 4, -3, 4, -3, 4, -3, 4, -3, 4, -3, 4}));
    EXPECT_EQ(core->GetBlockIndex("grass"), 1);
    EXPECT_EQ(core->GetBlockIndex("water"), 4);
    // Text after the name is not a second name, and 0 is the answer for a name not found.
    EXPECT_EQ(core->GetBlockIndex("ignored"), 0);
    EXPECT_TRUE(Debug::Contains("read blocks: 5"));
    EXPECT_EQ(Debug::Count("UV parse error"), 0);
}

// Empty lines at the start, in the middle and at the end are all skipped, so dirt is 1 and stone 2
// whatever surrounds them.
TEST_F(CatalogueTest, EmptyLinesGetNoId) {
    GameCore* core = CoreWith("\n0,0;air\n\n\n1,1;dirt\n3,3;stone\n\n");
    EXPECT_EQ(core->block_names.size(), 3u);
    EXPECT_EQ(core->GetBlockIndex("dirt"), 1);
    EXPECT_EQ(core->GetBlockIndex("stone"), 2);
    EXPECT_TRUE(Debug::Contains("read blocks: 3"));
}

TEST_F(CatalogueTest, WindowsLineEndsStayInTheNames) {
    GameCore* core = CoreWith("0,0;air\r\n4,4;water\r\n");
    // Lines are split at the newline alone, so the name keeps its carriage return and the plain
    // name misses.
    EXPECT_EQ(core->GetBlockIndex("water"), 0);
    EXPECT_EQ(core->GetBlockIndex("water\r"), 1);
}

TEST_F(CatalogueTest, NamesAreExactAndTheFirstOfTwoEqualNamesWins) {
    GameCore* core = CoreWith("0,0;air\n1,1;stone\n2,2;Stone\n3,3;stone\n");
    EXPECT_EQ(core->GetBlockIndex("stone"), 1);
    EXPECT_EQ(core->GetBlockIndex("Stone"), 2);
    EXPECT_EQ(core->GetBlockIndex("marble"), 0);
    EXPECT_EQ(core->GetBlockIndex(""), 0);
}

// A bad line keeps its id and gets the see-through cell (0, 0), so every later block still
// pairs with its own row.
TEST_F(CatalogueTest, ABadNumberListIsReportedAndTheLinesAfterItKeepTheirRows) {
    struct Case {
        const char* line;
    };
    // In turn: a count that is neither two nor twelve, a part that is no number, no numbers at
    // all, a line without a name, and a number too large for a 32-bit int.
    for (Case c : {Case{"1,2,3;broken"}, Case{"1,x;broken"}, Case{";broken"}, Case{"7,7"},
                   Case{"99999999999,1;broken"}}) {
        // Without this the count of one error would include those of the earlier cases.
        Debug::ClearCaptured();
        std::string text = std::string("0,0;air\n") + c.line + "\n6,9;after\n";
        GameCore* core = CoreWith(text);
        EXPECT_EQ(Debug::Count("UV parse error"), 1) << c.line;
        ASSERT_EQ(core->block_names.size(), 3u) << c.line;
        ASSERT_EQ(GameCore::uvtables.size(), 3u) << c.line;
        EXPECT_EQ(GameCore::uvtables[1], UVRow{}) << c.line;
        // Had the bad line been dropped, this block would have moved up to id 1 and saved worlds
        // would show the wrong block.
        EXPECT_EQ(core->GetBlockIndex("after"), 2) << c.line;
        EXPECT_EQ(GameCore::uvtables[2], Row({6, 9, 6, 9, 6, 9, 6, 9, 6, 9, 6, 9})) << c.line;
        EXPECT_TRUE(Debug::Contains("read blocks: 3")) << c.line;
    }
}

TEST_F(CatalogueTest, AnEmptyCatalogueHasNoBlocks) {
    GameCore* core = CoreWith("");
    EXPECT_TRUE(core->block_names.empty());
    EXPECT_TRUE(GameCore::uvtables.empty());
    EXPECT_EQ(core->GetBlockIndex("air"), 0);
    EXPECT_TRUE(Debug::Contains("read blocks: 0"));
}

// Every line is still kept in the list of names; only the lookup stops at 255, the largest id that
// fits in 8 bits.
TEST_F(CatalogueTest, NamesPastThe256thLineCannotBeFound) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "1,1;b" + std::to_string(i) + "\n";
    GameCore* core = CoreWith(text);
    EXPECT_EQ(core->block_names.size(), 300u);
    EXPECT_EQ(core->GetBlockIndex("b255"), 255);
    EXPECT_EQ(core->GetBlockIndex("b256"), 0);  // would wrap onto id 0 as an 8-bit id
}

}  // namespace
}  // namespace by
