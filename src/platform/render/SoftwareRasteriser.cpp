/*
 * Recognises software OpenGL renderers by looking for known words anywhere in the lower-cased
 * renderer name.
 */
#include "platform/render/SoftwareRasteriser.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace by {

bool RasterisesOnTheProcessor(std::string_view rendererName) {
    std::string name(rendererName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // These words must stay in lower case, since the name has been lowered before the search.
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software",
                             "basic render driver", "gdi generic"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace by
