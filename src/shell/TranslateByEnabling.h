#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace by {

class GameObject;

// Shows the one object of a set made for the player's language; with no match the scene's
// choice stays. Entry i of availableLanguages belongs to entry i of gameObjects.
class TranslateByEnabling : public Component {
  public:
    std::vector<std::string> availableLanguages;
    std::vector<GameObject*> gameObjects;

    void Awake() override;
};

}  // namespace by
