#include "persistence/ModelFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>

#include "persistence/QefReader.h"
#include "persistence/VoxReader.h"

namespace by {

namespace {

std::string FileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the whole file through one descriptor, so what is checked is what is read.
bool ReadRegularFile(const std::string& path, std::string& bytes, std::string& error) {
    const std::string name = FileName(path);
    // Non-blocking, so that a named pipe in place of a file cannot hang the game at the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = "cannot open " + name + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        error = name + " is not a regular file";
        ok = false;
    } else if (ok && static_cast<unsigned long long>(st.st_size) > kMaxModelFileBytes) {
        error =
            name + " is too large (at most " + std::to_string(kMaxModelFileBytes >> 20) + " MB)";
        ok = false;
    } else if (!ok) {
        error = "cannot read " + name + ": " + std::strerror(errno);
    }
    if (ok) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // A file that shrank while being read is read as far as it goes; one that grew is
        // read to its measured size.
        bytes.resize(got);
    }
    ::close(fd);
    return ok;
}

bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = s[s.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

}  // namespace

VoxelReadResult ReadModelBytes(const std::string& bytes) {
    if (bytes.compare(0, 4, "VOX ") == 0)
        return ReadVox(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (bytes.compare(0, 9, "Qubicle E") == 0) return ReadQef(bytes);
    return VoxelReadResult::Fail("not a .vox or .qef model");
}

VoxelReadResult ReadModelFile(const std::string& path) {
    std::string bytes, error;
    if (!ReadRegularFile(path, bytes, error)) return VoxelReadResult::Fail(error);
    VoxelReadResult r = ReadModelBytes(bytes);
    if (!r.ok && bytes.compare(0, 4, "VOX ") != 0 && bytes.compare(0, 9, "Qubicle E") != 0) {
        if (EndsWithNoCase(path, ".vox")) return VoxelReadResult::Fail("not a MagicaVoxel file");
        if (EndsWithNoCase(path, ".qef"))
            return VoxelReadResult::Fail("not a Qubicle Exchange Format file");
    }
    return r;
}

}  // namespace by
