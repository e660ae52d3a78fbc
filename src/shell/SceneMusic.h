#pragma once
#include <string>

#include "platform/core/Component.h"

namespace by {

class AudioSource;

// A scene's music: a streamed loop in the music group on the object's audio source, silent
// while the music switch ("musicOff") is on. The levels play the faster tune.
class SceneMusic : public Component {
  public:
    std::string clipAsset = "sounds/music_levels.ogg";
    float volume = 0.5f;

    void Start() override;
    void Update() override;
    AudioSource* source() const { return source_; }

  private:
    AudioSource* source_ = nullptr;
};

}  // namespace by
