/*
 * Holds a folder by a flock on its open descriptor, from construction to destruction. The
 * constructor tries without blocking and sleeps between tries, since flock itself has no time
 * limit.
 */
#include "files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "files/atomic_file.h"

namespace frondel {

namespace {

constexpr std::chrono::milliseconds lockRetry{10};

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait,
                       const std::string& what)
    : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) {
        throw FileError("cannot write " + folder.string() + ": " + std::strerror(errno));
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            break;
        }
        // Checked after a failed try, so even a wait of zero gets one.
        if (std::chrono::steady_clock::now() >= deadline) {
            // The destructor does not run when a constructor throws, so the descriptor is closed
            // here.
            close(fd_);
            throw FileError("cannot write " + what + " in " + folder.string() +
                            ": another FRONDEL has held it for " + std::to_string(wait.count()) +
                            " ms");
        }
        std::this_thread::sleep_for(lockRetry);
    }
}

FolderLock::~FolderLock() {
    // Closing the descriptor also gives up the lock.
    close(fd_);
}

}  // namespace frondel
