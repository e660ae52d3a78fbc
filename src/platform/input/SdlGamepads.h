#pragma once
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace by {

// The window system's gamepads through SDL's game controller layer, which names the buttons
// by their place on the pad whatever the make. Pads plugged in or out while the game runs are
// opened and closed; their buttons, sticks and triggers go to Input's gamepad injections.
// The devices are reached only after Start, which the windowed run calls: headless runs and
// tests never touch them (tests put pad events into the queue themselves).
class SdlGamepads {
  public:
    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // True when the event was a gamepad's and has been passed on.
    bool Handle(const SDL_Event& event);
    // Starts SDL's game controller layer; the pads already plugged in are announced with the
    // next events.
    void Start();
    bool started() const { return started_; }

  private:
    struct Open {
        int id;  // the system's number for the device while it is plugged in
        _SDL_GameController* controller;
    };
    void Add(int deviceIndex);
    void Remove(int id);

    std::vector<Open> open_;
    bool started_ = false;
};

}  // namespace by
