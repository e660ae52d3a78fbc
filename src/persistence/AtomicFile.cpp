/*
 * Writes new content to path + ".tmp" and later renames it over the file. That name follows from
 * the path alone, which is how CommitReplacement and DropReplacement find what PrepareReplacement
 * wrote, and why a path can hold only one prepared content at a time. ReplaceFileAtomically runs
 * the two steps back to back and stops if the first fails.
 */
#include "persistence/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace by {

namespace {

// Reads errno, so it has to be called before another system call can overwrite it.
std::string Reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than it was offered: if 4096 of 10000 are taken, the next
        // round offers the remaining 5904.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Writes and flushes a new file; on failure it is removed again.
bool WriteNewFile(const std::string& path, std::string_view content, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("open");
        return false;
    }
    bool ok = WriteAll(fd, content.data(), content.size());
    if (!ok) error = Reason("write");
    // Flushed before any rename; otherwise the new name could reach the disk ahead of the content,
    // and a power cut would leave an empty or partial file under it.
    if (ok && ::fsync(fd) != 0) {
        error = Reason("fsync");
        ok = false;
    }
    // Closed after a failure too, to free the descriptor, but the first error's reason is the one
    // kept.
    if (::close(fd) != 0 && ok) {
        error = Reason("close");
        ok = false;
    }
    if (!ok) ::unlink(path.c_str());
    return ok;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // "world.dat" gives ".", "/world.dat" gives "/" and "saves/world.dat" gives "saves".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The rename is only lasting once the folder's entry is on the disk too.
void SyncFolder(const std::string& path) {
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The old file becomes the backup in one step: a second name for it (or, where the file
// system has no hard links, a copy) renamed over the previous backup.
void KeepBackup(const std::string& path) {
    if (!FileExists(path)) return;
    const std::string bak = path + ".bak";
    // link refuses a name that already exists, so a leftover from an interrupted run is removed
    // first.
    const std::string bakTmp = bak + ".tmp";
    ::unlink(bakTmp.c_str());
    if (::link(path.c_str(), bakTmp.c_str()) != 0) {
        std::optional<std::string> old = ReadWholeFile(path);
        std::string ignored;
        if (!old || !WriteNewFile(bakTmp, *old, ignored)) return;
    }
    if (::rename(bakTmp.c_str(), bak.c_str()) != 0) ::unlink(bakTmp.c_str());
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::string_view content, std::string& error) {
    return PrepareReplacement(path, content, error) && CommitReplacement(path, error);
}

bool PrepareReplacement(const std::string& path, std::string_view content, std::string& error) {
    return WriteNewFile(path + ".tmp", content, error);
}

void DropReplacement(const std::string& path) {
    ::unlink((path + ".tmp").c_str());
}

bool CommitReplacement(const std::string& path, std::string& error) {
    const std::string tmp = path + ".tmp";
    // The backup has to come first, since the rename below takes the path away from the old
    // content. A backup that fails is not reported and does not stop the replacement.
    KeepBackup(path);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = Reason("rename");
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(path);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    struct stat st {};
    // The size only reserves memory; the loop below reads until the end of the file, whatever its
    // length. An empty regular file passes both tests and comes back as an empty string, not as
    // nothing.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        out.reserve(static_cast<size_t>(st.st_size));
    else if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // A folder or a device under this name counts as no file.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace by
