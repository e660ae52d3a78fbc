#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace by {

class Button;
class GameObject;
class RectTransform;
class Text;

// The rewarded offer of the arcade's game-over screen: a video button with a short countdown
// bar, and a use-reward button once the reward is earned, which hands it to the level's
// executive (the object tagged "Exec", operation "OnReward").
class GetRewardButton : public Component {
  public:
    Color colEnabled{1, 1, 1, 1};
    Color colDisabled{0.5f, 0.5f, 0.5f, 1};
    std::string textEnabled;
    std::string textDisabled;
    GameObject* btnVideo = nullptr;
    GameObject* btnUseReward = nullptr;
    RectTransform* rectTransformBar = nullptr;
    float time = 3.0f;
    float timer = 0.0f;
    Button* button = nullptr;
    Text* tx = nullptr;

    void Start() override;
    void Update() override;
    void UserChoseToSeeVideo();
    void UseReward();
};

}  // namespace by
