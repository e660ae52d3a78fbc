#pragma once
#include "platform/core/Component.h"

namespace by {

class Button;
class Text;

// Sits on the confirm popup: the game stops while it is open. The popup's template binds
// Confirm to the yes button and Cancel to the no button; the back key cancels.
class ConfirmManager : public Component {
  public:
    Text* caption = nullptr;
    Button* btnYes = nullptr;
    Button* btnNo = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Confirm();
    void Cancel();

  private:
    void Close();
    bool closed_ = false;
};

}  // namespace by
