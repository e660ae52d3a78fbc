#pragma once
#include <cstddef>
#include <string>

#include "persistence/VoxelModel.h"

namespace by {

// Model files come from anywhere (a download, a friend): the largest one read.
constexpr size_t kMaxModelFileBytes = size_t{128} << 20;

// Reads a .vox or .qef model file, told apart by its first bytes (its name's ending is only a
// hint for the error text). Only a regular file is read, opened once and measured through the
// open handle, and never more than kMaxModelFileBytes of it.
VoxelReadResult ReadModelFile(const std::string& path);

// Reads model bytes already in memory, by their first bytes.
VoxelReadResult ReadModelBytes(const std::string& bytes);

}  // namespace by
