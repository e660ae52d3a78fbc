#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"

namespace by {

class GameObject;
class NavigationRoot;
class Selectable;

// Keyboard and gamepad navigation of the interface: one selected widget, moved by the arrow
// keys, the D-pad or the left stick to the nearest widget that way (NavigationSearch), by Tab
// and Shift+Tab through reading order, and pressed by Return, keypad Enter, Space or the
// gamepad's south button (ISubmitHandler). Held directions repeat.
//
// When it takes keys. The arrows also walk the player and Space jumps, so navigation acts
// only while a menu has the focus:
// - there is a selected widget that can be used (active, enabled, interactable, on a shown
//   canvas), which a menu sets with EventSystem::SetSelectedGameObject when it opens, or
// - a NavigationRoot is shown that holds such a widget: the first direction key or Tab then
//   selects the root's first widget. Submit keys need a selected widget.
// Otherwise no key does anything here. Game code asks NavigationTakesKeys() to leave the
// arrows alone while a menu is being navigated.
//
// The focus. A widget can be selected without the focus showing: a menu's selection, or one
// made by pressing a widget of a NavigationRoot with the pointer. The first navigation or
// submit key shows it (a highlight tint and an outline, Selectable and FocusHighlight) without
// moving it; pointer presses hide it again, so mouse and touch players never see it.
//
// Where it moves. Among the widgets of the selection's scope: below its nearest
// NavigationRoot, or, without one, below its root canvas. A selected widget that can no
// longer be used hands the selection to the nearest widget of the same scope; with none
// left (the menu closed) the selection is cleared.
class Navigator {
  public:
    // Held directions: the first repeat after this long, then at this rate.
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;
    // The left stick counts as a direction past this.
    static constexpr float kStickThreshold = 0.5f;

    // One frame of keyboard and gamepad input (after the pointer events).
    void Process();
    // A pointer pressed this (maybe null): the focus hides, and a widget of a navigation
    // root becomes the selection.
    void PointerPressed(GameObject* hit);

    GameObject* selected() const { return selected_; }
    // Selects a widget's object (null clears). The focus shows or not as before.
    void Select(GameObject* go);
    bool focusVisible() const { return focusVisible_; }
    bool TakesKeys() const;
    void Forget(const GameObject* go);

  private:
    void KeepSelectionValid();
    // Reads the keys: a direction to move this frame (with repeats), Tab (+1 ahead, -1 back).
    MoveDirection ReadDirection();
    void Move(MoveDirection d);
    void Tab(int step);
    GameObject* ScopeOf(GameObject* go) const;
    std::vector<Selectable*> Candidates(GameObject* scope) const;
    NavigationRoot* ShownRoot() const;
    bool Start();

    GameObject* selected_ = nullptr;
    GameObject* scope_ = nullptr;
    Vector2 lastCentre_;
    bool lost_ = false;
    bool focusVisible_ = false;
    MoveDirection held_ = MoveDirection::None;
    float repeatIn_ = 0.0f;
};

}  // namespace by
