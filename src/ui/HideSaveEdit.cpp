/*
 * Destroys its whole object at Start unless Application::isEditor() is true.
 */
#include "ui/HideSaveEdit.h"

#include "platform/app/Application.h"
#include "platform/core/Object.h"

namespace by {

void HideSaveEdit::Start() {
    if (!Application::isEditor()) Destroy(&gameObject());
}

}  // namespace by
