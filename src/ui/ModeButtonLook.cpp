/*
 * Sets the image's colour from the builder's edit_mode; no builder counts as off.
 */
#include "ui/ModeButtonLook.h"

#include "editing/MyBuilder.h"
#include "platform/ui/Image.h"

namespace by {

void ModeButtonLook::LateUpdate() {
    if (!image) return;
    bool lit = MyBuilder::instance && MyBuilder::instance->edit_mode;
    image->color = lit ? on : off;
}

}  // namespace by
