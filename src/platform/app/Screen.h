#pragma once

#include "platform/app/RunState.h"

namespace by {

// Size of the drawing surface in pixels. The window keeps it current; headless runs and tests
// use the size they set (1280 x 720 unless changed).
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.0f;
    static inline bool fullScreen = false;
    // Width of the part no notch or rounded corner covers; 0 when the system reports none
    // (a desktop window), which means the whole width.
    static inline int safeAreaWidth = 0;
    // Waiting for the display between frames; the window applies a change at the frame's end.
    static inline bool vSync = true;
    // The window has the keyboard's focus and is not minimised (always so without a window).
    static inline bool focused = true;
    static inline const RunStateReset runStateReset{"Screen", [] {
                                                        width = 1280;
                                                        height = 720;
                                                        dpi = 96.0f;
                                                        fullScreen = false;
                                                        safeAreaWidth = 0;
                                                        vSync = true;
                                                        focused = true;
                                                    }};
};

}  // namespace by
