#pragma once
#include "platform/core/Component.h"

namespace by {

class ManageUI;
class RectTransform;
class Text;

// The import panel's list of model files: made afresh each time the panel opens, one button a
// file, which goes back to the running game and imports that file there.
class ModelImportList : public Component {
  public:
    RectTransform* content = nullptr;  // the scroll view's content, where the buttons go
    Text* hint = nullptr;              // where the player's files go, or that none are there
    ManageUI* ui = nullptr;
    float button_width = 600.0f;
    float button_height = 56.0f;
    float spacing = 8.0f;

    void OnEnable() override;
    void Refresh();
    // Buttons in the list now.
    int count() const { return count_; }

  private:
    int count_ = 0;
};

}  // namespace by
