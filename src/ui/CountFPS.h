#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace by {

// A frame-rate label: the text label on its own object shows how many frames the last window
// of just over a second held.
class CountFPS : public Component {
  public:
    float deltaTime = 0.0f;  // smoothed frame time in seconds (Method1)
    int32_t frames = 0;
    float timer = 0.0f;

    void Update() override;

    // Counts this frame, or writes the count of the window that just closed.
    void Method2();
    // Smoothed milliseconds per frame and the current frame's rate: "16.7 ms (60 fps)".
    void Method1();

    static std::string FormatMethod1(float smoothedSeconds, float frameSeconds);

  private:
    void Write(const std::string& s);
};

}  // namespace by
