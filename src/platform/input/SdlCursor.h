#pragma once
#include <cstdint>
#include <memory>

#include "platform/math/Vector2.h"

struct SDL_Cursor;

namespace by {

class Texture;

// Shows the cursor the game asks for through Input: visible or hidden, locked for mouse
// look (relative motion), the system arrow or a picture of the game's own. The hot spot of
// a picture is in its pixels from the top-left corner, as the system counts it.
class SdlCursor {
  public:
    SdlCursor() = default;
    SdlCursor(const SdlCursor&) = delete;
    SdlCursor& operator=(const SdlCursor&) = delete;
    ~SdlCursor();

    // Applies what changed since the last call.
    void Apply();
    bool custom() const { return cursor_ != nullptr; }
    // Where the system was told the picture points, in its pixels from the top-left.
    Vector2Int hotSpot() const { return appliedHotSpot_; }

  private:
    void ApplyPicture(const std::shared_ptr<Texture>& picture, Vector2 hotSpot);

    bool applied_ = false;
    bool visible_ = true;
    bool locked_ = false;
    const Texture* picture_ = nullptr;
    uint64_t pictureVersion_ = 0;
    Vector2 hotSpot_;
    Vector2Int appliedHotSpot_;
    SDL_Cursor* cursor_ = nullptr;
};

}  // namespace by
