/*
 * Reads a file whole into memory under a size cap, or says why it could not. ReadRegularFile opens
 * first and then inspects the open descriptor, so the checks and the read concern the same file.
 * RegularFileProblem makes the same type and size tests on a path alone.
 */
#include "platform/app/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace by {

namespace {
FileReadResult Failed(const std::string& path, const std::string& reason) {
    FileReadResult r;
    r.error = path + ": " + reason;
    return r;
}
}  // namespace

FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes) {
    // Non-blocking, so opening a FIFO with no writer returns at once instead of hanging.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        FileReadResult r = Failed(path, std::strerror(errno));
        // ENOENT also covers a missing parent folder or a link to nothing; a refused permission
        // does not count as missing.
        r.missing = errno == ENOENT;
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The reason is built before the close, which may overwrite errno.
        FileReadResult r = Failed(path, std::strerror(errno));
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failed(path,
                      S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return Failed(path, "larger than " + std::to_string(maxBytes) + " bytes");
    }
    FileReadResult r;
    r.bytes.reserve(static_cast<size_t>(st.st_size));
    // Read to the end, not to the size stat gave: the file may grow meanwhile, and the cap
    // holds for what is really read.
    char chunk[65536];
    while (true) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            FileReadResult bad = Failed(path, std::strerror(errno));
            ::close(fd);
            return bad;
        }
        if (n == 0) break;
        // Tested before appending, so bytes never grows past the cap. With a cap of 100000, reads
        // of 65536 and 34465 bytes make 100001 and are refused; exactly 100000 passes.
        if (r.bytes.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return Failed(path, "larger than " + std::to_string(maxBytes) + " bytes");
        }
        r.bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    r.ok = true;
    return r;
}

std::string RegularFileProblem(const std::string& path, size_t maxBytes) {
    struct stat st {};
    // A missing file is an ordinary problem text here, with no separate flag for it.
    if (::stat(path.c_str(), &st) != 0) return path + ": " + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return path + ": is a folder, not a file";
    if (!S_ISREG(st.st_mode)) return path + ": is not a regular file";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return path + ": larger than " + std::to_string(maxBytes) + " bytes";
    return "";
}

}  // namespace by
