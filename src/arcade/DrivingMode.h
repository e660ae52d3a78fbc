#pragma once
#include "platform/core/Component.h"

namespace by {

class ArcadeInput;
class GameObject;
class Text;

// Steering by the left and right arrows or by the wheel, switched by a button and kept for
// the next levels and runs ("arcade_wheel": 1 the wheel, absent or 0 the arrows).
class DrivingMode : public Component {
  public:
    static constexpr const char* kWheelKey = "arcade_wheel";

    ArcadeInput* input = nullptr;
    GameObject* arrows = nullptr;  // the left and right buttons
    GameObject* wheel = nullptr;
    Text* label = nullptr;  // the switch's caption: what a press switches to
    bool use_wheel = false;

    void Awake() override;
    void Switch();
    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

  private:
    void Apply();
};

}  // namespace by
