#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace by {

class GameObject;
class Text;

// Desktop mouse look: a key captures the mouse, and while it is captured the mouse's motion
// of each frame becomes the look area's drag delta, so the view turns the way a touch drag
// turns it. The capture ends with the key again, or as soon as the running game's panel is
// hidden or the world is not running. Sits on the player object ahead of its controller, so
// that the view turns in the frame the mouse moved.
class MouseCapture : public Component {
  public:
    KeyCode key = KeyCode::M;
    GameObject* panel = nullptr;  // the running game's panel
    float mouse_scale = 1.0f;     // look-area pixels per unit of mouse motion
    // A one-line hint near the controls, shown while a mouse is there.
    Text* hint = nullptr;
    std::string hint_free;
    std::string hint_captured;

    bool captured() const { return captured_; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool Allowed() const;
    void Capture();
    void Release();
    void ShowHint(bool allowed);

    bool captured_ = false;
};

}  // namespace by
