#pragma once
#include <string_view>

namespace by {

// Whether the OpenGL renderer of this name draws on the processor (Mesa's llvmpipe, softpipe
// and swrast, SwiftShader, the systems' own software renderers). Such a renderer holds a
// frame's triangles, sorted into screen tiles, in the process's memory until it rasterises
// them, so it is handed the drawing a part at a time (Renderer::kSoftwareFlushTriangles).
bool RasterisesOnTheProcessor(std::string_view rendererName);

}  // namespace by
