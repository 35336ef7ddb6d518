/*
 * Replaces a file's contents so that a reader of the path finds the old contents or the new, not a
 * part. The text goes to a temporary file in the same directory, is synced and closed, and is then
 * renamed over the target; failures before that remove the temporary and throw FileError. The
 * writability check takes the same first steps but leaves the target alone.
 */
#include "app/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace frondel {

namespace {

constexpr int attempts = 100;

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw FileError("cannot write " + path + ": " + what);
}

[[noreturn]] void failWithErrno(const std::string& path) {
    fail(path, std::strerror(errno));
}

// A bare name such as a.txt has an empty parent, which stands for the current directory.
std::string directoryOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

// Only a regular file is replaced: renaming over a device such as /dev/null, a pipe or a socket
// would put a plain file in its place.
void refuseAllButRegularFiles(const std::string& path) {
    struct stat status {};
    // A path that cannot be examined passes, since a file that does not exist yet is a normal
    // target.
    if (stat(path.c_str(), &status) != 0) {
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        fail(path, "it is a directory");
    }
    if (!S_ISREG(status.st_mode)) {
        fail(path, "it is not a regular file");
    }
}

// A new file next to `path`, named after it and hidden; the caller owns the descriptor.
int createTemporary(const std::string& path, std::string& temporary) {
    const std::filesystem::path target(path);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // For out/a.txt and process 42, the first try is out/.a.txt.tmp42-0. Staying in the
        // target's directory keeps the rename within one file system.
        const std::string name = "." + target.filename().string() + ".tmp" +
                                 std::to_string(getpid()) + "-" + std::to_string(attempt);
        temporary = (std::filesystem::path(directoryOf(path)) / name).string();
        // O_EXCL makes the call fail on an existing name instead of opening someone else's file.
        // Only that failure moves on to the next number.
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // A write may take only part of the data, so the loop goes on with the rest.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is on the disk only once the directory is.
void syncDirectory(const std::string& directory) {
    // Failures are ignored here, as the new file is already in place.
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view contents) {
    refuseAllButRegularFiles(path);
    std::string temporary;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) {
        failWithErrno(path);
    }
    // Syncing before the rename keeps a crash from leaving the target's name on data that never
    // reached the disk.
    if (!writeAll(fd, contents) || fsync(fd) != 0) {
        // Saved first, because close and unlink may overwrite errno.
        const int reason = errno;
        close(fd);
        unlink(temporary.c_str());
        fail(path, std::strerror(reason));
    }
    if (close(fd) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
        const int reason = errno;
        unlink(temporary.c_str());
        fail(path, std::strerror(reason));
    }
    syncDirectory(directoryOf(path));
}

// Creating and removing a temporary tests the directory, which is what the later rename needs.
void checkWritable(const std::string& path) {
    refuseAllButRegularFiles(path);
    std::string temporary;
    const int fd = createTemporary(path, temporary);
    if (fd < 0) {
        failWithErrno(path);
    }
    close(fd);
    unlink(temporary.c_str());
}

}  // namespace frondel
