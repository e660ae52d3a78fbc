#include "world/BlockClasses.h"

namespace by {

BlockClasses BlockClasses::Build(uint8_t water, uint8_t leaves, uint8_t window,
                                 const std::function<uint8_t(const std::string&)>& lookup) {
    BlockClasses c;
    c.kind.fill(DrawKind::Cube);
    c.open.fill(false);
    c.shapedIndex.fill(-1);
    c.water = water;

    const uint8_t clear[5] = {leaves, window, lookup("window_2"), lookup("leaves_2"),
                              lookup("leaves_3")};
    for (int i = 0; i < 4; ++i) c.plants[i] = lookup("plant_" + std::to_string(i + 1));
    uint8_t shaped[4];
    for (int i = 0; i < 4; ++i) shaped[i] = lookup(kShapedNames[i]);

    // Precedence: shaped over clear over cube; air, water and plants over all.
    for (uint8_t id : clear) {
        c.kind[id] = DrawKind::ClearCube;
        c.open[id] = true;
    }
    for (int i = 3; i >= 0; --i) {
        c.kind[shaped[i]] = DrawKind::Shaped;
        c.shapedIndex[shaped[i]] = static_cast<int8_t>(i);  // the first of equal ids wins
        if (i < 3) c.open[shaped[i]] = true;                // books hide faces like a cube
    }
    for (uint8_t id : c.plants) {
        c.kind[id] = DrawKind::Plant;
        c.open[id] = true;
    }
    c.kind[water] = DrawKind::Water;
    c.open[water] = true;
    c.kind[0] = DrawKind::Nothing;
    c.open[0] = true;
    c.shapedIndex[0] = -1;
    return c;
}

}  // namespace by
