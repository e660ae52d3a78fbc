#include "platform/render/SoftwareRasteriser.h"

#include <gtest/gtest.h>

namespace by {
namespace {

// The names drivers give (GL_RENDERER): those that draw on the processor, whatever their case,
// against graphics cards' and mobile chips'.
TEST(SoftwareRasteriserTest, KnowsTheRenderersThatDrawOnTheProcessor) {
    struct Case {
        const char* name;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa DRI swrast", true},
        {"Microsoft Basic Render Driver", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"Mali-G78", false},
        {"Adreno (TM) 650", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RasterisesOnTheProcessor(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace by
