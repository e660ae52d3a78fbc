#include "ui/CountFPS.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace by {

namespace {
// The real length of the frame: a lowered time scale (a paused game) must not change the
// rate shown.
float FrameSeconds() {
    return Time::unscaledDeltaTime;
}
}  // namespace

void CountFPS::Update() {
    Method2();
}

void CountFPS::Method2() {
    if (timer < 1.0f) {
        ++frames;
        timer += FrameSeconds();
        return;
    }
    Write(std::to_string(frames));
    frames = 0;
    timer = 0.0f;
}

void CountFPS::Method1() {
    float dt = FrameSeconds();
    deltaTime += (dt - deltaTime) * 0.1f;
    Write(FormatMethod1(deltaTime, dt));
}

std::string CountFPS::FormatMethod1(float smoothedSeconds, float frameSeconds) {
    char buf[64];
    // A zero-length frame has no rate; show 0 rather than "inf".
    float fps = frameSeconds > 0.0f ? 1.0f / frameSeconds : 0.0f;
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", smoothedSeconds * 1000.0f, fps);
    return buf;
}

void CountFPS::Write(const std::string& s) {
    if (auto* label = gameObject().GetComponent<Text>()) label->text = s;
}

}  // namespace by
