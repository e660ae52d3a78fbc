/*
 * Brings the system cursor in line with what Input asks for, calling SDL only for differences.
 * Apply compares lock and visibility with the values it last sent, then leaves the picture to
 * ApplyPicture, which builds an SDL cursor through MakeCursor and owns it until it is replaced or
 * the object is destroyed.
 */
#include "platform/input/SdlCursor.h"

#include <SDL.h>

#include <cstring>

#include "platform/app/Debug.h"
#include "platform/input/CursorPicture.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"

namespace by {

namespace {

SDL_Cursor* MakeCursor(const CursorPicture& p) {
    if (p.width <= 0) return nullptr;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Rows are copied one at a time because the surface's pitch can be wider than the tightly
    // packed source row.
    size_t row = static_cast<size_t>(p.width) * 4;
    for (int y = 0; y < p.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    p.rgba.data() + static_cast<size_t>(y) * row, row);
    SDL_Cursor* c = SDL_CreateColorCursor(s, p.hotSpot.x, p.hotSpot.y);
    SDL_FreeSurface(s);
    return c;
}

}  // namespace

SdlCursor::~SdlCursor() {
    if (cursor_) {
        // The default cursor goes in first so that the one being freed is no longer in use.
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(cursor_);
    }
}

void SdlCursor::Apply() {
    bool locked = Input::cursorLocked();
    bool visible = Input::cursorVisible();
    // Until applied_ is set, everything is sent whatever the stored defaults say.
    if (!applied_ || locked != locked_) {
        if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0 && locked)
            Debug::Log(std::string("cursor lock not available: ") + SDL_GetError());
        // Stored even when locking failed, so the call and its log line aren't repeated on each
        // Apply.
        locked_ = locked;
    }
    if (!applied_ || visible != visible_) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        visible_ = visible;
    }
    ApplyPicture(Input::cursorPicture(), Input::cursorHotSpot());
    applied_ = true;
}

void SdlCursor::ApplyPicture(const std::shared_ptr<Texture>& picture, Vector2 hotSpot) {
    // The version reveals a texture redrawn in place, which the pointer alone would miss.
    uint64_t version = picture ? picture->version() : 0;
    if (applied_ && picture.get() == picture_ && version == pictureVersion_ && hotSpot == hotSpot_)
        return;
    picture_ = picture.get();
    pictureVersion_ = version;
    hotSpot_ = hotSpot;
    SDL_Cursor* next = nullptr;
    appliedHotSpot_ = {};
    if (picture) {
        CursorPicture p = CursorPicture::From(*picture, hotSpot);
        next = MakeCursor(p);
        if (next) appliedHotSpot_ = p.hotSpot;
    }
    // If no cursor could be made, the system's own is shown. The old one is freed only after the
    // switch.
    SDL_SetCursor(next ? next : SDL_GetDefaultCursor());
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = next;
}

}  // namespace by
