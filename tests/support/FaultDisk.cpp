/*
 * Mounts a small tmpfs on a fresh directory under /tmp, so that tests can provoke write errors
 * without touching a real disk. A failed step in the constructor is kept as text instead of being
 * thrown, and the destructor undoes only the steps that succeeded.
 */
#include "tests/support/FaultDisk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace by::test {

FaultDisk::FaultDisk(int kilobytes) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/blockyard-disk-XXXXXX";
    if (!::mkdtemp(pattern)) {
        why_ = std::string("cannot make a mount point: ") + std::strerror(errno);
        return;
    }
    // Stored before mounting, so the destructor removes the directory even when the mount fails.
    path_ = pattern;
    std::string options = "size=" + std::to_string(kilobytes) + "k";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why_ = std::string("mounting a tmpfs is not allowed here (") + std::strerror(errno) +
               "): the full-disk and read-only cases need it";
        return;
    }
    mounted_ = true;
}

FaultDisk::~FaultDisk() {
    // MNT_DETACH lets the unmount go through while a file on the disk is still open; it must
    // precede rmdir.
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) ::rmdir(path_.c_str());
}

void FaultDisk::Fill() {
    std::FILE* f = std::fopen((path_ + "/filler").c_str(), "wb");
    if (!f) return;
    std::array<char, 4096> block{};
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    std::fclose(f);
    // tmpfs rounds to pages: a last small file takes what a page-sized write left.
    for (int i = 0; i < 64; ++i) {
        std::FILE* g = std::fopen((path_ + "/crumb" + std::to_string(i)).c_str(), "wb");
        if (!g) break;
        bool full = std::fwrite("x", 1, 1, g) != 1;
        // The byte sits in the stream's buffer until fclose flushes it, so a full disk can show up
        // only here. fclose stands first in the condition so that it runs in either case.
        full = std::fclose(g) != 0 || full;
        if (full) break;
    }
}

bool FaultDisk::MakeReadOnly() {
    return mounted_ &&
           ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace by::test
