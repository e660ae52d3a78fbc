#include "ui/ManageUI.h"

#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/PlayFocus.h"

namespace by {

void ManageUI::Awake() {
    SetPanel("pnl_title");
}

void ManageUI::SetPanel(const std::string& name) {
    // A copy: the name may be prev_pnl itself, which the next line overwrites.
    std::string pnl_name = name;
    prev_pnl = curr_pnl;
    curr_pnl = pnl_name;
    PlayFocus::playing = pnl_name == "pnl_running";
    for (GameObject* panel : panels) {
        if (!panel) continue;
        bool shown = panel->name() == pnl_name;
        if (auto* rect = panel->GetComponent<RectTransform>())
            rect->SetAnchoredPosition(shown ? v_on : v_off);
        panel->SetActive(shown);
    }
}

void ManageUI::SetPrevPanel() {
    SetPanel(prev_pnl);
}

void ManageUI::SetMessage(const std::string& str) {
    if (message) message->text = str;
    SetPanel("pnl_message");
}

void ManageUI::SetInventoryBarTransform(int i) {
    // A button set up with a wrong index must not bring the game down.
    if (!inventory_bar || i < 0 || i >= static_cast<int>(inventory_bar_parents.size()) ||
        !inventory_bar_parents[static_cast<size_t>(i)]) {
        Debug::Log("no inventory bar place " + std::to_string(i));
        return;
    }
    inventory_bar->SetParent(inventory_bar_parents[static_cast<size_t>(i)], false);
}

}  // namespace by
