#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Component.h"

namespace by {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// The loading stripes of an old home computer's tape loader: every frame each child image
// of this object takes one of the machine's 16 colours at random.
class C64Loading : public Component {
  public:
    std::array<Rgba8, 16> colors;

    C64Loading();
    void Update() override;
};

}  // namespace by
