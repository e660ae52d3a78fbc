#pragma once
#include <functional>

namespace by {

// Memory the program freed that the C library keeps for its next allocations. After letting
// much of it go at once (a streamed patch that settled: chunks gone, lists let go), code asks
// for it to be handed back to the system; the host does so between two frames, so the frame
// that asked does not pay for it and many asks in a frame cost one return.
class FreedMemory {
  public:
    using Returner = std::function<void()>;

    // Asks for the freed memory to go back after this frame.
    static void ReturnSoon();
    static bool asked();
    // Hands it back if asked since the last return (the host, after a frame); true if it did.
    static bool ReturnIfAsked();
    // What hands it back: malloc_trim with glibc, nothing where the library has no such call.
    // Tests put a fake in; an empty one puts the system's back. Reset with the run.
    static void SetReturner(Returner returner);
};

}  // namespace by
