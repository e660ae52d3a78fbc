/*
 * On Awake, makes its transform the last of its siblings.
 */
#include "ui/StayOnTop.h"

#include "platform/core/Transform.h"

namespace by {

void StayOnTop::Awake() {
    transform().SetAsLastSibling();
}

}  // namespace by
