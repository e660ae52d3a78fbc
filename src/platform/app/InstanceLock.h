#pragma once
#include <string>

namespace by {

// One running game per data folder: a second one would overwrite the first one's settings
// and saves at quit and write into the same log. The lock is a file in the folder held
// locked for the run (the system lets go of it when the process ends, however it ends).
class InstanceLock {
  public:
    // Takes the folder's lock; "" when it is ours, else the message for the player.
    static std::string Acquire(const std::string& folder);
    static void Release();
    static bool held();
    // Whether the last Acquire failed because another game holds the folder.
    static bool refused();
};

}  // namespace by
