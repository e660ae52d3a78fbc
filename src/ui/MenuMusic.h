#pragma once
#include <string>

#include "platform/core/Component.h"

namespace by {

class AudioSource;

// The title's music: a streamed loop on the object's audio source that fades in while the
// world is not running (the title and its cards) and fades out and pauses once it runs.
class MenuMusic : public Component {
  public:
    std::string clipAsset = "sounds/music_menu.ogg";
    float volume = 0.5f;
    float fadeSeconds = 1.2f;

    void Start() override;
    void Update() override;
    // How far faded in, 0 to 1.
    float level() const { return level_; }

  private:
    AudioSource* source_ = nullptr;
    float level_ = 0.0f;
};

}  // namespace by
