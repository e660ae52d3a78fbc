#pragma once
#include <cstddef>
#include <string>

namespace by {

// What reading an outside file gave: its bytes, or why not. A missing file is told apart
// from the other failures, since for most readers it simply means "nothing saved yet".
struct FileReadResult {
    bool ok = false;
    bool missing = false;
    std::string bytes;
    std::string error;  // "PATH: reason" when not ok
};

// Reads a regular file of at most maxBytes. FIFOs, devices, folders and anything larger are
// refused without blocking or reading them whole; links are followed to what they name.
FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes);

// For readers that open the file themselves (by path, as a decoder library does): "" when the
// path names a regular file of at most maxBytes, else "PATH: reason". Never opens it.
std::string RegularFileProblem(const std::string& path, size_t maxBytes);

}  // namespace by
