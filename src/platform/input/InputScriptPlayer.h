#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/input/InputScript.h"

namespace by {

// Plays an input script into Input between frames, through the same injections as the
// window's devices. Call Advance after every frame: it runs the commands that are due up to
// the next wait; "wait N" lets N frames pass before the next command. A failing command
// (a screenshot that cannot be written) stops the script with an error naming its line.
class InputScriptPlayer {
  public:
    // Writes the last frame drawn to a file; false when it cannot.
    using ScreenshotWriter = std::function<bool(const std::string& path)>;

    InputScriptPlayer(InputScript script, ScreenshotWriter screenshot);

    // False once the script has failed.
    bool Advance();
    bool finished() const { return next_ >= script_.commands.size() && wait_ == 0; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    bool Run(const ScriptCommand& c);

    InputScript script_;
    ScreenshotWriter screenshot_;
    size_t next_ = 0;
    int wait_ = 0;
    std::string error_;
    std::map<int, Vector2> fingers_;  // where each finger of the script last was
};

}  // namespace by
