#pragma once
#include <string>
#include <vector>

namespace by::test {

// The layer map of src/: a file may include headers of its own folder and of folders of a
// lower rank only. Folders of one rank (player and editing, say) stay apart.
struct LayerFolder {
    std::string folder;  // "platform/ui", "world", "main.cpp"
    int rank;
};
const std::vector<LayerFolder>& LayerMap();

// The few includes upward that the game's design forces, by including file and header.
struct LayerException {
    std::string file;    // "world/GameCore.cpp"
    std::string header;  // "ui/ManageUI.h"
};
const std::vector<LayerException>& LayerExceptions();

struct IncludeEdge {
    std::string file;    // relative to the source root
    std::string header;  // as written between the quotes
    int line = 0;
};

// The header an include line names, between quotes or angle brackets (opener says which),
// blanks allowed around the '#'; false for any other line.
bool ParseInclude(const std::string& line, std::string& header, char& opener);
// Whether a header belongs to a library only the engine layer may use.
bool IsEngineOnlyLibrary(const std::string& header);

// Every quoted include of the .h and .cpp files below root whose path starts with a mapped
// folder.
std::vector<IncludeEdge> ReadIncludes(const std::string& root);
// Every <...> include of a library that only the engine layer may use (SDL, OpenGL, Bullet,
// OpenAL, FreeType, Vorbis), made outside src/platform/.
std::vector<IncludeEdge> ReadLibraryIncludesOutsidePlatform(const std::string& root);

// The mapped folder a source path or include path belongs to; "" when none.
std::string FolderOf(const std::string& path);

// One line per include the map does not allow ("platform/core/A.h:3 includes world/Chunk.h
// (platform/core may not include world)"), and per source file in a folder the map lacks.
std::vector<std::string> FindLayerViolations(const std::vector<IncludeEdge>& includes);

// A chain of folders that include each other in a loop ("a -> b -> a"), leaving out the
// listed exceptions; "" when there is none.
std::string FindFolderLoop(const std::vector<IncludeEdge>& includes);

}  // namespace by::test
