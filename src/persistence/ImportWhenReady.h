#pragma once
#include <string>

#include "platform/core/Component.h"

namespace by {

// Imports a model file once the world runs and the chunks around the player are all made, so
// that the model lands on the ground rather than into chunks still missing (the command
// line's --import). Removes itself afterwards.
class ImportWhenReady : public Component {
  public:
    std::string path;
    // Frames to wait for the chunks at most; then the import goes ahead with what is there.
    int max_frames = 900;

    void Update() override;

  private:
    int frames_ = 0;
};

}  // namespace by
