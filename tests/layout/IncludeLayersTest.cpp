/*
 * Holds the game's own source tree to the layer map, then tries the functions that do so on input
 * with known answers. The first tests read the real tree below the source root and pass when the
 * finders report nothing. The later ones hand the same functions single lines, edges built by hand
 * or a few files in a temporary folder, so that a finder which sees nothing fails there instead of
 * passing unnoticed on the real tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/layout/IncludeLayers.h"
#include "tests/support/TestEngine.h"

namespace by::test {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Edges carry paths relative to this folder, which is why an exception reads "world/GameCore.cpp"
// without a leading src/.
const std::string kSourceRoot = std::string(BLOCKYARD_SOURCE_DIR) + "/src";

TEST(IncludeLayers, TheSourceTreeKeepsToTheLayerMap) {
    std::vector<IncludeEdge> includes = ReadIncludes(kSourceRoot);
    // A wrong root could give no edges, hence no violations, and the test would pass on nothing.
    ASSERT_GT(includes.size(), 500u) << "the source tree was not found at " << kSourceRoot;
    EXPECT_EQ(Joined(FindLayerViolations(includes)), "");
}

TEST(IncludeLayers, NoFoldersIncludeEachOtherInALoop) {
    EXPECT_EQ(FindFolderLoop(ReadIncludes(kSourceRoot)), "");
}

TEST(IncludeLayers, OnlyTheEngineLayerIncludesTheSystemLibraries) {
    std::vector<std::string> lines;
    for (const IncludeEdge& e : ReadLibraryIncludesOutsidePlatform(kSourceRoot))
        lines.push_back(e.file + ":" + std::to_string(e.line) + " includes " + e.header);
    EXPECT_EQ(Joined(lines), "");
}

TEST(IncludeLayers, EveryExceptionIsStillNeeded) {
    // A listed exception nobody makes any more would let the next such include in unseen.
    std::vector<IncludeEdge> includes = ReadIncludes(kSourceRoot);
    for (const LayerException& x : LayerExceptions()) {
        bool used = false;
        // File and header have to match on the same edge; |= keeps a hit while later edges are
        // compared.
        for (const IncludeEdge& e : includes) used |= e.file == x.file && e.header == x.header;
        EXPECT_TRUE(used) << x.file << " no longer includes " << x.header;
    }
}

TEST(IncludeLines, TheHeaderIsReadFromEveryFormOfIncludeLine) {
    struct Case {
        const char* line;
        const char* header;  // null: not an include
        char opener;
    };
    const Case cases[] = {
        {"#include \"world/Chunk.h\"", "world/Chunk.h", '"'},
        {"  #  include   \"a/b.h\"  // why", "a/b.h", '"'},
        {"\t#include\t<vector>", "vector", '<'},
        {"#include <SDL.h\"", "SDL.h", '<'},  // a mismatched close still ends it
        {"#include\"x.h\"", "x.h", '"'},
        {"// #include \"world/Chunk.h\"", nullptr, 0},
        {"#included \"x.h\"", nullptr, 0},  // another word
        {"#include \"\"", nullptr, 0},
        {"#include \"open.h", nullptr, 0},
        {"#define X \"a.h\"", nullptr, 0},
        {"", nullptr, 0},
        {"#", nullptr, 0},
    };
    for (const Case& c : cases) {
        std::string header;
        char opener = 0;
        const bool read = ParseInclude(c.line, header, opener);
        ASSERT_EQ(read, c.header != nullptr) << c.line;
        // Past the assertion, an unread line has a null c.header, which must not reach the string
        // comparison below.
        if (!read) continue;
        EXPECT_EQ(header, c.header) << c.line;
        EXPECT_EQ(opener, c.opener) << c.line;
    }
    for (const char* lib : {"SDL.h", "SDL2/SDL.h", "GL/gl.h", "btBulletDynamicsCommon.h", "AL/al.h",
                            "ft2build.h", "vorbis/vorbisfile.h", "epoxy/gl.h"})
        EXPECT_TRUE(IsEngineOnlyLibrary(lib)) << lib;
    // GL/gl.h above is a library, but world/GL.h must not be taken for one because of the GL
    // further along its path.
    for (const char* lib : {"vector", "gtest/gtest.h", "benchmark/benchmark.h", "world/GL.h"})
        EXPECT_FALSE(IsEngineOnlyLibrary(lib)) << lib;
}

// A small source tree written for one case.
class FixtureTree : public ::testing::Test {
  protected:
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(dir.path()) / file;
        std::filesystem::create_directories(p.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // anything reads the tree.
        std::ofstream(p) << text;
    }
    std::vector<std::string> Violations() { return FindLayerViolations(ReadIncludes(dir.path())); }

    TempDir dir;
};

TEST_F(FixtureTree, TheEngineIncludingTheWorldIsCaught) {
    Write("platform/core/Engine.cpp",
          "#include \"platform/core/Engine.h\"\n#include \"world/Chunk.h\"\n");
    Write("world/Chunk.cpp", "#include \"platform/core/Engine.h\"\n");
    auto found = Violations();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0],
              "platform/core/Engine.cpp:2 includes world/Chunk.h "
              "(platform/core may not include world)");
}

TEST_F(FixtureTree, RanksDecideWhatMayBeIncluded) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"world/A.cpp", "world/B.h", true},            // own folder
        {"ui/A.cpp", "world/GlobalVars.h", true},      // lower layer
        {"scenes/A.cpp", "platform/ui/Text.h", true},  // the engine, from the top
        {"main.cpp", "scenes/Scenes.h", true},
        {"platform/ui/A.cpp", "platform/render/B.h", true},
        {"player/A.cpp", "editing/B.h", false},  // one rank, kept apart
        {"shell/A.cpp", "ads/B.h", false},
        {"world/A.cpp", "player/B.h", false},  // upward
        {"platform/render/A.cpp", "platform/window/Window.h", false},
        {"platform/app/A.cpp", "platform/core/Engine.h", false},
        {"world/GameCore.cpp", "ui/ManageUI.h", true},  // the listed exception
        {"world/Chunk.cpp", "ui/ManageUI.h", false},    // ... for that file only
        {"extras/A.cpp", "world/B.h", false},           // a folder the map lacks
    };
    for (const Case& c : cases) {
        std::vector<IncludeEdge> one = {{c.file, c.header, 1}};
        EXPECT_EQ(FindLayerViolations(one).empty(), c.allowed) << c.file << " -> " << c.header;
    }
}

// The links are between folders: A.cpp includes Window.h and Window.cpp includes Texture.h, so no
// file comes back to itself, yet the two folders do.
TEST_F(FixtureTree, AFolderLoopIsNamed) {
    Write("platform/render/A.cpp", "#include \"platform/window/Window.h\"\n");
    Write("platform/window/Window.cpp", "#include \"platform/render/Texture.h\"\n");
    // With the next file this closes a second ring, world to ui and back. Dropping the listed
    // exception leaves only ui to world, which is no loop.
    Write("world/GameCore.cpp", "#include \"ui/ManageUI.h\"\n");
    Write("ui/ManageUI.cpp", "#include \"world/GameCore.h\"\n");
    // The exception does not count as a loop; the engine's two folders do.
    EXPECT_EQ(FindFolderLoop(ReadIncludes(dir.path())),
              "platform/render -> platform/window -> platform/render");
}

TEST_F(FixtureTree, SystemLibrariesOutsideTheEngineAreCaught) {
    Write("platform/window/Window.cpp", "#include <SDL.h>\n");
    Write("world/Chunk.cpp", "#include <vector>\n#include <btBulletDynamicsCommon.h>\n");
    Write("ui/Text.cpp", "#include <ft2build.h>\n");
    auto found = ReadLibraryIncludesOutsidePlatform(dir.path());
    ASSERT_EQ(found.size(), 2u);
    // world/Chunk.cpp was written first, but ui/Text.cpp has to come first here: the findings are
    // expected in path order.
    EXPECT_EQ(found[0].file, "ui/Text.cpp");
    EXPECT_EQ(found[1].file, "world/Chunk.cpp");
    EXPECT_EQ(found[1].line, 2);
}

}  // namespace
}  // namespace by::test
