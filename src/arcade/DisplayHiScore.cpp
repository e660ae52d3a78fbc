/*
 * Writes the record into its label once; a later change of hiScore does not reach the text.
 */
#include "arcade/DisplayHiScore.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "world/GlobalVars.h"

namespace by {

void DisplayHiScore::Start() {
    if (!tmp) tmp = gameObject().GetComponent<Text>();
    if (tmp) tmp->text = std::to_string(GlobalVars::hiScore);
}

}  // namespace by
