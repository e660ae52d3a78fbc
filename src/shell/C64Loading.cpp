/*
 * Gives each direct child that has an Image a random palette colour every frame. The constructor
 * fills colors from the fixed palette and Update only reads that array, so a colour changed there
 * can show from the next update on.
 */
#include "shell/C64Loading.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/ui/Image.h"

namespace by {

namespace {
// Black, white, red, cyan, purple, green, blue, yellow, orange, brown, light red, dark grey,
// grey, light green, light blue, light grey.
constexpr std::array<Rgba8, 16> kPalette = {{{0, 0, 0, 255},
                                             {255, 255, 255, 255},
                                             {136, 0, 0, 255},
                                             {170, 255, 238, 255},
                                             {204, 68, 204, 255},
                                             {0, 204, 85, 255},
                                             {0, 0, 170, 255},
                                             {238, 238, 119, 255},
                                             {221, 136, 85, 255},
                                             {102, 68, 0, 255},
                                             {255, 119, 119, 255},
                                             {51, 51, 51, 255},
                                             {119, 119, 119, 255},
                                             {170, 255, 102, 255},
                                             {0, 136, 255, 255},
                                             {187, 187, 187, 255}}};
}  // namespace

C64Loading::C64Loading() : colors(kPalette) {}

void C64Loading::Update() {
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* image = t.GetChild(i)->gameObject().GetComponent<Image>();
        // Children without an Image keep their place and are left alone.
        if (!image) continue;
        // Each child draws on its own, so neighbours may match. This relies on Range leaving out
        // its upper bound: index 16 would be past the end of the array.
        const Rgba8& c = colors[static_cast<size_t>(Random::Range(0, 16))];
        // Bytes become fractions of one: 136 gives about 0.53.
        image->color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
}

}  // namespace by
