#pragma once
#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/render/Texture.h"
#include "tests/support/ScreenTest.h"

namespace by {
class GameCore;
class ManageUI;
}  // namespace by

namespace by::test {

// The world scene drawn in a hidden window of the given size, as the game draws it, with the
// running game's panel shown.
class PlayerScreenTest : public ScreenTest {
  protected:
    void Open(int width, int height);

    // A world of a known seed, streamed in and landed on.
    void StartSeeded(int seed);
    // The whole world flat at this height, started and landed on.
    void StartFlat(int height);

    Texture Frame();
    static Rect ScreenRect(const std::string& name);

    GameCore* core = nullptr;
    ManageUI* ui = nullptr;
};

}  // namespace by::test
