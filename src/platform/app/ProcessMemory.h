#pragma once
#include <cstddef>

namespace by {

// The bytes of memory this process holds in RAM now (its resident set), or 0 where the system
// does not say. With a software renderer the GPU's buffers are among them.
size_t ResidentBytes();

}  // namespace by
