// The shaped-block model reader (an OBJ subset) on any bytes: a mesh whose triangles name
// vertices it has, or null.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/Debug.h"
#include "world/ShapeModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        by::Debug::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    by::MeshPtr mesh = by::ParseShapeModel(text, "fuzz.obj");
    if (!mesh) return 0;
    const size_t vertices = mesh->vertices().size();
    for (uint32_t index : mesh->triangles())
        if (index >= vertices) std::abort();
    return 0;
}
