#pragma once
#include <string>

namespace by {

class Texture;

// Writes a picture (bottom row first, as textures and frames keep it) to a PNG file, top row
// first as pictures are read. False when the file cannot be written.
bool WritePng(const Texture& picture, const std::string& path);

// The first "screenshot-NNNN.png" in the folder that does not exist yet.
std::string NextScreenshotPath(const std::string& folder);

}  // namespace by
