#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace by {

class GameObject;
class Text;
class Transform;

// Shows one panel of the world scene's interface at a time, chosen by object name, and
// remembers the one shown before. Also writes the message panel's label and moves the
// inventory bar between the places it can hang under. Other components find the scene's one
// instance by searching for it.
class ManageUI : public Component {
  public:
    Text* message = nullptr;
    Vector2 v_off{1100.0f, 0.0f};
    Vector2 v_on{0.0f, 0.0f};
    std::string prev_pnl = "pnl_title";
    std::string curr_pnl = "pnl_title";
    std::vector<GameObject*> panels;
    // Index 0 is the bar's place in the running game.
    std::vector<Transform*> inventory_bar_parents;
    Transform* inventory_bar = nullptr;

    void Awake() override;

    // Shows the panel of that name and hides all others. The name is recorded as current
    // even when no panel has it.
    void SetPanel(const std::string& pnl_name);
    void SetPrevPanel();
    void SetMessage(const std::string& str);
    // The bar keeps its local placement and takes it relative to the new parent.
    void SetInventoryBarTransform(int i);
};

}  // namespace by
