#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectHandle.h"
#include "platform/core/Template.h"

namespace by {

class GameObject;

// One yes/no question at a time over a stopped game. A question asked while one is open is
// dropped; the open one keeps its caption and its action.
class ConfirmPopup : public Component {
  public:
    Template confirmPfb;
    GameObject* confirmObject = nullptr;

    // The popup runs call on yes, after closing itself.
    void ConfirmCall(std::function<void()> call, const std::string& caption);
    bool isOpen() const;
    // The scene's one question-asker, if it has one.
    static ConfirmPopup* Find();

  private:
    ObjectHandle confirmHandle_;
};

}  // namespace by
