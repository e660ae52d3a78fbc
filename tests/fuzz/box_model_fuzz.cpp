// The box models of placeable objects (JSON) on any bytes: a model within its limits, or an
// error naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scenes/BoxModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto model = by::BoxModel::Parse(text, "fuzz.json", error);
    if (!model) {
        if (error.find("fuzz.json") == std::string::npos) std::abort();
        return 0;
    }
    if (static_cast<int>(model->parts().size()) > by::BoxModel::kMaxParts ||
        model->boxCount() > by::BoxModel::kMaxBoxes)
        std::abort();
    return 0;
}
