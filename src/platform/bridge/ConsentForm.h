#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace by {

class Button;
class GameObject;

// The consent library's form, drawn over the scene that asked: personalised adverts, only
// non-personalised ones, or decide later. chosen gets "PERSONALIZED", "NON_PERSONALIZED" or
// "" (later), once; the form then goes.
class ConsentForm : public Component {
  public:
    static ConsentForm* Make();

    std::function<void(const std::string& choice)> chosen;
    Button* acceptButton = nullptr;
    Button* nonPersonalizedButton = nullptr;
    Button* laterButton = nullptr;

    void Choose(const std::string& choice);

  private:
    bool done_ = false;
};

}  // namespace by
