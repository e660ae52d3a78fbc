/*
 * Maps icon and shape values to picture files and hands out shared textures for them. Get builds a
 * relative path from Name and passes it to LoadOnce, which keeps every result, found or not, for
 * the life of the program. Callers asking for the same picture receive the same texture object, so
 * a setting changed through one of them shows everywhere.
 */
#include "platform/ui/Icons.h"

#include <map>

#include "platform/app/Debug.h"

namespace by {

namespace {

// The cache key is the path alone. The mipmaps flag counts only on the first request for a path;
// icons and shapes live in separate folders, so no path is asked for with both values.
TexturePtr LoadOnce(const std::string& relative, bool mipmaps) {
    static std::map<std::string, TexturePtr> cache;
    auto it = cache.find(relative);
    if (it != cache.end()) return it->second;
    TexturePtr t = Texture::LoadAsset(relative);
    if (t) {
        t->filter = FilterMode::Linear;
        t->mipmaps = mipmaps;
    }
    // A null result is stored too, and the lookup above then returns it without trying the file
    // again.
    cache[relative] = t;  // a missing picture is looked for once
    return t;
}

}  // namespace

// These strings are part of the file path, so renaming one means renaming its picture: ArrowLeft
// becomes ui/icons/arrow_left.png.
const char* Icons::Name(Icon icon) {
    switch (icon) {
        case Icon::None:
            return "";
        case Icon::ArrowLeft:
            return "arrow_left";
        case Icon::ArrowRight:
            return "arrow_right";
        case Icon::ArrowUp:
            return "arrow_up";
        case Icon::ArrowDown:
            return "arrow_down";
        case Icon::Jump:
            return "jump";
        case Icon::Fly:
            return "fly";
        case Icon::Up:
            return "up";
        case Icon::Down:
            return "down";
        case Icon::Mirror:
            return "mirror";
        case Icon::Inventory:
            return "inventory";
        case Icon::Save:
            return "save";
        case Icon::Load:
            return "load";
        case Icon::Close:
            return "close";
        case Icon::Menu:
            return "menu";
        case Icon::MusicOn:
            return "music_on";
        case Icon::MusicOff:
            return "music_off";
        case Icon::Shadows:
            return "shadows";
        case Icon::Play:
            return "play";
        case Icon::Pause:
            return "pause";
        case Icon::Crosshair:
            return "crosshair";
        case Icon::CrosshairOutline:
            return "crosshair_outline";
        case Icon::Delete:
            return "delete";
        case Icon::Add:
            return "add";
        case Icon::Rotate:
            return "rotate";
        case Icon::Undo:
            return "undo";
        case Icon::Redo:
            return "redo";
        case Icon::Corner:
            return "corner";
        case Icon::Edit:
            return "edit";
    }
    // Reached only by a value outside the listed cases, such as an enumerator added without a
    // name.
    return "";
}

const char* Icons::Name(UiShape shape) {
    switch (shape) {
        case UiShape::Rounded:
            return "rounded";
        case UiShape::Circle:
            return "circle";
        case UiShape::Shadow:
            return "shadow";
    }
    return "";
}

TexturePtr Icons::Get(Icon icon) {
    // None has an empty name, which would otherwise ask for a file called ".png".
    if (icon == Icon::None) return nullptr;
    // Icons are shown smaller than drawn on most screens: mipmaps keep them smooth.
    return LoadOnce(std::string("ui/icons/") + Name(icon) + ".png", true);
}

TexturePtr Icons::Get(UiShape shape) {
    return LoadOnce(std::string("ui/shapes/") + Name(shape) + ".png", false);
}

}  // namespace by
