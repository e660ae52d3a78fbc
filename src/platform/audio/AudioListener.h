#pragma once
#include "platform/core/Component.h"

namespace by {

// Where sound is heard from: its object's position and facing (one, on the camera).
class AudioListener : public Component {
  public:
    // The first switched-on listener of the loaded scenes, or null.
    static AudioListener* main();
    // Switched-on listeners keep a list, so finding the main one costs no search of the scene.
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
