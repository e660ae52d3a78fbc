/*
 * Translates between key codes and their text names through a single table indexed by the enum's
 * numeric value. KeyName reads the table directly, while KeyFromName normalises its input and
 * searches the table, so both directions stay in step when a name changes.
 */
#include "platform/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace by {

namespace {
// The position in the list is the key's number: KeyCode::A is 1 and finds "a". A new key must
// therefore be inserted at the same place here and in the enum, or the names after it shift. The
// list is built on first use and then shared.
const std::array<const char*, static_cast<size_t>(KeyCode::Count)>& Names() {
    static const std::array<const char*, static_cast<size_t>(KeyCode::Count)> names = {
        "none",
        "a",
        "b",
        "c",
        "d",
        "e",
        "f",
        "g",
        "h",
        "i",
        "j",
        "k",
        "l",
        "m",
        "n",
        "o",
        "p",
        "q",
        "r",
        "s",
        "t",
        "u",
        "v",
        "w",
        "x",
        "y",
        "z",
        "0",
        "1",
        "2",
        "3",
        "4",
        "5",
        "6",
        "7",
        "8",
        "9",
        "keypad0",
        "keypad1",
        "keypad2",
        "keypad3",
        "keypad4",
        "keypad5",
        "keypad6",
        "keypad7",
        "keypad8",
        "keypad9",
        "keypadplus",
        "keypadminus",
        "keypadenter",
        "space",
        "escape",
        "backspace",
        "return",
        "tab",
        "delete",
        "insert",
        "home",
        "end",
        "pageup",
        "pagedown",
        "up",
        "down",
        "left",
        "right",
        "leftshift",
        "rightshift",
        "leftcontrol",
        "rightcontrol",
        "leftalt",
        "rightalt",
        "minus",
        "equals",
        "comma",
        "period",
        "slash",
        "f1",
        "f2",
        "f3",
        "f4",
        "f5",
        "f6",
        "f7",
        "f8",
        "f9",
        "f10",
        "f11",
        "f12",
        "mouse0",
        "mouse1",
        "mouse2",
        "padsouth",
        "padeast",
        "padwest",
        "padnorth",
        "padleftshoulder",
        "padrightshoulder",
        "padlefttrigger",
        "padrighttrigger",
        "padleftstick",
        "padrightstick",
        "padstart",
        "padback",
        "padup",
        "paddown",
        "padleft",
        "padright"};
    return names;
}
}  // namespace

std::string KeyName(KeyCode k) {
    // A negative value becomes a huge unsigned one, so this single bound check sends bad values on
    // either side to "none".
    auto i = static_cast<size_t>(k);
    return i < Names().size() ? Names()[i] : "none";
}

KeyCode KeyFromName(const std::string& name) {
    std::string n = name;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // These aliases work for reading only: "Enter" gives KeyCode::Return, whose name comes back as
    // "return".
    if (n == "enter") n = "return";
    if (n == "esc") n = "escape";
    // Starts past "none", since that name falls through to KeyCode::None anyway.
    for (size_t i = 1; i < Names().size(); ++i)
        if (n == Names()[i]) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

}  // namespace by
