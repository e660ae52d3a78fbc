#pragma once
#include <cstdint>
#include <vector>

#include "platform/input/KeyCode.h"

union SDL_Event;

namespace by {

// Turns the window system's device events into Input's injections, the same path tests and
// input scripts use. Keys go by their place on the keyboard (US names), so W, A, S and D
// keep their places on any layout. Pointer positions become pixels from the bottom-left.
class SdlInput {
  public:
    // Pointer positions arrive in window units from the top-left; the picture has pixels.
    void SetSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // True when the event came from a device and has been passed on.
    bool Handle(const SDL_Event& event);
    static KeyCode KeyFromScancode(int scancode);

  private:
    // Fingers get the smallest free number, so a second finger is 1 while the first is down.
    int FingerId(int64_t touch, int64_t finger, bool allocate);
    void ReleaseFinger(int id);

    struct Finger {
        int64_t touch;
        int64_t finger;
        int id;
    };
    std::vector<Finger> fingers_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
};

}  // namespace by
