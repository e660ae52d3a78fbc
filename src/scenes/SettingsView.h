#pragma once
#include <functional>

#include "platform/core/Template.h"

namespace by {

class Transform;

// The settings screen: sound, view, controls, display and language, each applied and stored
// as it changes. Built into a full-screen parent; close runs on its close button.
void BuildSettingsView(Transform* parent, std::function<void()> close);

// The menu's settings popup ("CanvasSettings"), a canvas of its own over the menu.
Template MakeSettingsPopupTemplate();

}  // namespace by
