#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace by {

// Replaces a file whole or not at all: the content goes to a temporary file in the same
// folder, is flushed to the disk, and is renamed over the old file, so a crash, a full disk
// or a power cut leaves either the old file or the new one. The old file stays beside it as
// path + ".bak". False, with the reason, when the new content could not be put in place;
// the old file is then untouched.
bool ReplaceFileAtomically(const std::string& path, std::string_view content, std::string& error);

// The same in two steps, for files that belong together: each new content is first put on the
// disk beside its file (PrepareReplacement), and only when all of them are there are they put
// in place (CommitReplacement) one right after the other; DropReplacement forgets a prepared
// one.
bool PrepareReplacement(const std::string& path, std::string_view content, std::string& error);
bool CommitReplacement(const std::string& path, std::string& error);
void DropReplacement(const std::string& path);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace by
