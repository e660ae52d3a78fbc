#pragma once
#include <string>

namespace by {

class Texture;

// A picture (bottom row first, as textures and frames keep it) as the bytes of a PNG file, top
// row first as pictures are read; "" for an empty picture.
std::string EncodePng(const Texture& picture);

// Writes the picture's PNG in one step (see WriteFileAtomically): a full disk or a missing
// folder leaves no file behind. False, with the system's reason in error, when it cannot.
bool WritePng(const Texture& picture, const std::string& path, std::string* error = nullptr);

// The first "screenshot-NNNN.png" in the folder that does not exist yet.
std::string NextScreenshotPath(const std::string& folder);

}  // namespace by
