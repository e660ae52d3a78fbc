#pragma once
#include <string>

namespace by {

// Writes the bytes to path in one step: into "PATH.tmp" beside it, flushed to the disk, then
// renamed over path, so a crash or a full disk leaves the old file or the new one, never a
// part. Returns "" on success, else the system's reason ("No space left on device"); the
// temporary file is removed on failure.
std::string WriteFileAtomically(const std::string& path, const std::string& bytes);

// The temporary file WriteFileAtomically uses for path.
std::string TemporaryPathFor(const std::string& path);

}  // namespace by
