/*
 * Holds an flock on a file in the data folder through one descriptor, g_fd, which stays open for
 * as long as the lock is wanted. Acquire fills it, Release closes it and held() reads it. The file
 * itself stays on disk, so its presence says nothing; only the lock on it counts.
 */
#include "platform/app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/app/QuotedText.h"
#include "platform/app/RunState.h"

namespace by {

namespace {
int g_fd = -1;
bool g_refused = false;  // the last try found another game holding it
const RunStateReset kReset{"InstanceLock", [] {
                               InstanceLock::Release();
                               g_refused = false;
                           }};
}  // namespace

std::string InstanceLock::Acquire(const std::string& folder) {
    // flock ties the lock to one open of the file, so asking again for the same folder would be
    // refused by our own older descriptor.
    Release();
    g_refused = false;
    const std::string path = folder + "/blockyard.lock";
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
    // lock after the game ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return "cannot lock the data folder " + QuotedText(path, 200) + ": " + std::strerror(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept because close may change errno.
        int err = errno;
        ::close(fd);
        g_refused = err == EWOULDBLOCK;
        if (g_refused)
            return "Blockyard is already running with the data folder " + QuotedText(folder, 200) +
                   "; close it first, or start this one with --data-dir DIR";
        return "cannot lock the data folder " + QuotedText(path, 200) + ": " + std::strerror(err);
    }
    g_fd = fd;
    return "";
}

void InstanceLock::Release() {
    if (g_fd < 0) return;
    ::close(g_fd);  // closing lets go of the lock
    g_fd = -1;
}

bool InstanceLock::refused() {
    return g_refused;
}

bool InstanceLock::held() {
    return g_fd >= 0;
}

}  // namespace by
