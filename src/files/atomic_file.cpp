#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>

#include "files/folder_calls.h"
#include "files/process_files.h"
#include "files/write_all.h"

namespace frondel {

namespace {

constexpr int maxLinkHops = 40;  // as the kernel follows them
constexpr int takeOverAttempts = 100;
constexpr int besideNames = 100;
constexpr std::size_t flushBytes = std::size_t{64} * 1024;

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw FileError("cannot write " + path + ": " + what);
}

[[noreturn]] void failWithErrno(const std::string& path, int reason = errno) {
    fail(path, std::strerror(reason));
}

// Moves `from` to `to` unless `to` exists (errno EEXIST then). The browser build's C library has
// no renameat2; there the look and the move are two steps, which no other program races.
int renameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL) {
        return -1;
    }
    // A file system without the flag: a hard link too is made only under a free name.
    if (link(from, to) != 0) {
        return -1;
    }
    unlink(from);
    return 0;
#else
    struct stat existing {};
    if (lstat(to, &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    return rename(from, to);
#endif
}

std::string directoryOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

// What the link at `link` holds, `size` bytes as lstat gave them; a link that changes meanwhile
// is read again.
std::string readLink(const std::string& link, off_t size, const std::string& path) {
    std::string target(static_cast<std::size_t>(size) + 1, '\0');
    for (;;) {
        const ssize_t length = readlink(link.c_str(), target.data(), target.size());
        if (length < 0) {
            failWithErrno(path);
        }
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The file a path leads to once every symbolic link on its end is followed; it may not exist
// yet, like the target of a link made for a file to come.
std::string linkTarget(const std::string& path) {
    std::filesystem::path current(path);
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return current.string();
        }
        const std::filesystem::path next = readLink(current.string(), status.st_size, path);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    failWithErrno(path, ELOOP);
}

// Only a regular file is replaced: renaming over a device such as /dev/null, a pipe or a socket
// would put a plain file in its place.
const char* notReplaceable(const struct stat& status) {
    if (S_ISREG(status.st_mode)) {
        return nullptr;
    }
    if (S_ISDIR(status.st_mode)) {
        return "it is a directory";
    }
    if (S_ISSOCK(status.st_mode)) {
        return "it is a socket";
    }
    if (S_ISFIFO(status.st_mode)) {
        return "it is a named pipe";
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return "it is a device";
    }
    return "it is not a regular file";
}

// In a folder with the sticky bit (/tmp) only the owner of a file, or of the folder, may rename
// over it, although anyone may create the temporary file beside it.
void checkRenameAllowed(const std::string& path, const std::string& target,
                        const struct stat& file) {
    struct stat folder {};
    const uid_t me = fileOwner();
    if (stat(directoryOf(target).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
        me != 0 && me != file.st_uid && me != folder.st_uid) {
        fail(path, "it belongs to another user, in a folder where only its owner may replace it");
    }
}

// The temporary files' names: ".frondel-" and 16 hexadecimal digits.
constexpr std::string_view temporaryPrefix = ".frondel-";
constexpr int temporaryDigits = 16;

std::string temporaryName(std::uint64_t number) {
    constexpr std::string_view hexDigits = "0123456789abcdef";
    std::string name(temporaryPrefix);
    for (int shift = 4 * (temporaryDigits - 1); shift >= 0; shift -= 4) {
        name += hexDigits[(number >> shift) & 0xfU];
    }
    return name;
}

bool isTemporaryName(std::string_view name) {
    return name.size() == temporaryPrefix.size() + temporaryDigits &&
           name.starts_with(temporaryPrefix) &&
           name.find_first_not_of("0123456789abcdef", temporaryPrefix.size()) ==
               std::string_view::npos;
}

// The temporary file's name is short, so that any legal target name can have one, and follows
// from the target's name, so that two games writing one file meet at it and the second one finds
// it locked. A game that was killed leaves it behind unlocked, for the next one to take over.
std::string temporaryFor(const std::string& target) {
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (const char c : std::filesystem::path(target).filename().string()) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return (std::filesystem::path(directoryOf(target)) / temporaryName(hash)).string();
}

// A name that a predictable temporary file could be placed under by another user is only used
// when it is a plain file of this user's own.
bool ours(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_uid == fileOwner() && status.st_nlink == 1;
}

int openLocked(const std::string& path, const std::string& temporary) {
    for (int attempt = 0; attempt < takeOverAttempts; ++attempt) {
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            failWithErrno(path);
        }
        struct stat opened {};
        if (fstat(fd, &opened) != 0 || !ours(opened)) {
            close(fd);
            fail(path, "its temporary file " + temporary + " belongs to someone else");
        }
        if (const int reason = lockTemporary(fd, temporary); reason != 0) {
            close(fd);
            if (reason == EWOULDBLOCK) {
                fail(path, "another FRONDEL is writing it");
            }
            failWithErrno(path, reason);
        }
        // The file may have been renamed into place by the game that held it, between the open
        // and the lock; then it is that game's output, not a temporary file.
        struct stat named {};
        if (stat(temporary.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino) {
            if (ftruncate(fd, 0) != 0) {
                const int reason = errno;
                close(fd);
                releaseTemporary(temporary);
                failWithErrno(path, reason);
            }
            return fd;
        }
        close(fd);
        releaseTemporary(temporary);
    }
    failWithErrno(path, EAGAIN);
}

mode_t newFileMode() {
    return 0666 & ~creationMask();
}

// The rename is on the disk only once the directory is.
void syncDirectory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// "game-1.txt" for "game.txt", shortened where the name would grow too long.
std::string besideName(const std::string& target, int number) {
    const std::filesystem::path file(target);
    const std::string suffix = "-" + std::to_string(number);
    std::string extension = file.extension().string();
    std::string stem = file.stem().string();
    if (extension.size() + suffix.size() >= NAME_MAX) {
        extension.clear();
    }
    stem.resize(std::min(stem.size(), NAME_MAX - suffix.size() - extension.size()));
    return (file.parent_path() / (stem + suffix + extension)).string();
}

// Whether `name` still leads to the file open as `fd`.
bool stillNamed(int fd, const std::string& name) {
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && lstat(name.c_str(), &named) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// A temporary file of a name no other program uses, held locked so that no later program takes
// it for one left behind; returns its descriptor and sets `temporary`.
int openUniqueLocked(const std::filesystem::path& folder, std::string& temporary) {
    std::random_device entropy;
    for (int attempt = 0; attempt < takeOverAttempts; ++attempt) {
        const std::uint64_t number = (std::uint64_t{entropy()} << 32U) ^ entropy();
        temporary = (folder / temporaryName(number)).string();
        const int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            failWithErrno(temporary);
        }
        // Between the open and the lock another program may have taken it for one left behind
        // and removed it.
        if (lockTemporary(fd, temporary) == 0) {
            if (stillNamed(fd, temporary)) {
                return fd;
            }
            releaseTemporary(temporary);
        }
        close(fd);
    }
    failWithErrno(temporary, EAGAIN);
}

void discard(int fd, const std::string& temporary) {
    unlink(temporary.c_str());
    close(fd);
    releaseTemporary(temporary);
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)), target_(linkTarget(path_)) {
    struct stat status {};
    if (stat(target_.c_str(), &status) == 0) {
        if (const char* reason = notReplaceable(status)) {
            fail(path_, reason);
        }
        checkRenameAllowed(path_, target_, status);
    }
    temporary_ = temporaryFor(target_);
    fd_ = openLocked(path_, temporary_);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        unlink(temporary_.c_str());
        close(fd_);
        releaseTemporary(temporary_);
    }
}

void OutputFile::write(std::string_view bytes) {
    if (writeError_ == 0) {
        buffer_ += bytes;
        if (buffer_.size() >= flushBytes) {
            flush();
        }
    }
}

void OutputFile::flush() {
    if (writeError_ == 0 && !writeAll(fd_, buffer_)) {
        writeError_ = errno;
    }
    buffer_.clear();
}

void OutputFile::commit() {
    flush();
    if (writeError_ != 0 || fsync(fd_) != 0) {
        failWithErrno(path_, writeError_ != 0 ? writeError_ : errno);
    }
    struct stat status {};
    const bool replacing = stat(target_.c_str(), &status) == 0;
    if (fchmod(fd_, replacing ? status.st_mode & 07777 : newFileMode()) != 0) {
        failWithErrno(path_);
    }
    const char* refused = replacing ? notReplaceable(status) : nullptr;
    if (refused == nullptr && rename(temporary_.c_str(), target_.c_str()) == 0) {
        close(fd_);
        fd_ = -1;
        releaseTemporary(temporary_);
        syncDirectory(directoryOf(target_));
        return;
    }
    const std::string reason = refused != nullptr ? refused : std::strerror(errno);
    // The file is whole: it is kept under a name of its own rather than lost.
    for (int number = 1; number <= besideNames; ++number) {
        const std::string beside = besideName(target_, number);
        if (renameNoReplace(temporary_.c_str(), beside.c_str()) == 0) {
            close(fd_);
            fd_ = -1;
            syncDirectory(directoryOf(target_));
            std::string what = reason;
            what += "; written to ";
            what += beside;
            what += " instead";
            fail(path_, what);
        }
        if (errno != EEXIST) {
            break;
        }
    }
    fail(path_, reason);
}

void writeFileAtomically(const std::string& path, std::string_view contents) {
    OutputFile file(path);
    file.write(contents);
    file.commit();
}

FileIdentity fileIdentity(const std::string& path) {
    std::string target = path;
    try {
        target = linkTarget(path);
    } catch (const FileError&) {
        // A loop of links is reported when the file is opened.
    }
    struct stat status {};
    if (stat(target.c_str(), &status) == 0) {
        return {status.st_dev, status.st_ino, {}};
    }
    if (stat(directoryOf(target).c_str(), &status) == 0) {
        return {status.st_dev, status.st_ino, std::filesystem::path(target).filename().string()};
    }
    return {0, 0, absoluteNormal(target)};
}

void checkWritable(const std::string& path) {
    const OutputFile file(path);
}

std::filesystem::path writeNewFile(const std::filesystem::path& folder, const NameChoice& nameFor,
                                   std::string_view contents) {
    std::string temporary;
    const int fd = openUniqueLocked(folder, temporary);
    const auto failWith = [&](const std::string& path, int reason) {
        discard(fd, temporary);
        failWithErrno(path, reason);
    };
    std::optional<std::string> name = nameFor(1);
    const std::string first = (folder / name.value_or("")).string();
    if (!writeAll(fd, contents) || fsync(fd) != 0 || fchmod(fd, newFileMode()) != 0) {
        failWith(first, errno);
    }
    for (int choice = 2; name; name = nameFor(choice++)) {
        std::filesystem::path file = folder / *name;
        if (renameNoReplace(temporary.c_str(), file.c_str()) == 0) {
            close(fd);
            releaseTemporary(temporary);
            syncDirectory(folder.string());
            return file;
        }
        if (errno != EEXIST) {
            failWith(file.string(), errno);
        }
    }
    discard(fd, temporary);
    failWithErrno(first, EEXIST);
}

void removeLeftTemporaryFiles(const std::filesystem::path& folder) {
    for (const std::string& name : namesIn(folder.string())) {
        if (!isTemporaryName(name)) {
            continue;
        }
        const std::string path = (folder / name).string();
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // A file that a running program writes is locked until it is renamed into place; one
        // that is unlocked and still under its name was left by a program that is gone.
        struct stat status {};
        if (fstat(fd, &status) == 0 && ours(status) && lockTemporary(fd, path) == 0) {
            if (stillNamed(fd, path)) {
                unlink(path.c_str());
            }
            releaseTemporary(path);
        }
        close(fd);
    }
}

}  // namespace frondel
