#pragma once
#include <vector>

#include "platform/core/Template.h"

namespace by {

class GameCore;
class GameObject;
class Light;
class ManageUI;
class Options;
class Transform;

// What the world scene's interface hands to the rest of the scene.
struct GameInterface {
    GameObject* canvas = nullptr;  // "Canvas", which also carries ManageUI and Options
    ManageUI* manage_ui = nullptr;
    Options* options = nullptr;
    // The panels by the names ManageUI switches.
    Transform* pnl_title = nullptr;
    Transform* pnl_running = nullptr;  // the on-screen controls go in here
    Transform* pnl_inventory = nullptr;
    Transform* pnl_exit = nullptr;
    Transform* pnl_message = nullptr;
    // Columns of buttons on the title panel, for further ways to start and further settings.
    Transform* start_buttons = nullptr;
    Transform* settings_buttons = nullptr;
    // For GameCore: the fading message label and the title's back-to-game button.
    Template message;
    GameObject* btn_backtogame = nullptr;
    // The buttons that start the saved world, for Saves.
    std::vector<GameObject*> load_buttons;
};

// The canvas with every panel of the world scene, the panel manager and the shadows switch
// for light. Starts on the title panel.
GameInterface BuildGameInterface(GameCore& core, Light* light);

}  // namespace by
