/*
 * Reads a bounded file through one descriptor, so that the checks of its kind and size and the
 * reads all concern the same file, even if the path is replaced meanwhile. A failure leaves early
 * with `problem` set and `text` empty; where nothing lies at the path, both stay empty and
 * `exists` is false. Descriptor closes the file on every way out.
 */
#include "files/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frondel {

namespace {

std::string kindOf(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return "a folder";
    }
    if (S_ISFIFO(status.st_mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(status.st_mode)) {
        return "a socket";
    }
    return S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device" : "a special file";
}

// 65536 gives "64 KiB", 1000 gives "1000 bytes".
std::string sizeName(std::size_t bytes) {
    return bytes % 1024 == 0 ? std::to_string(bytes / 1024) + " KiB"
                             : std::to_string(bytes) + " bytes";
}

// Owns an open descriptor; a copy would close the same number twice, perhaps after another file
// had been given it.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int fd() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

SmallFile readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, Links links) {
    SmallFile file;
    const int noLinks = links == Links::refuse ? O_NOFOLLOW : 0;
    const Descriptor descriptor(
        open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noLinks));
    if (descriptor.fd() < 0) {
        // Kept at once, since the lstat below may overwrite errno.
        const int error = errno;
        struct stat link {};
        // ENOENT comes both for a missing entry and for a link whose target is missing; lstat
        // looks at the link itself and so tells them apart.
        file.exists = error != ENOENT || lstat(path.c_str(), &link) == 0;
        if (file.exists) {
            file.problem = error == ENOENT                  ? "a link to nothing"
                           : error == ELOOP && noLinks != 0 ? "a symbolic link, not a file"
                                                            : std::strerror(error);
        }
        return file;
    }
    file.exists = true;
    struct stat status {};
    if (fstat(descriptor.fd(), &status) != 0) {
        file.problem = std::strerror(errno);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.problem = kindOf(status) + ", not a file";
        return file;
    }
    const std::string tooLarge = "larger than " + sizeName(maxBytes);
    if (static_cast<std::size_t>(status.st_size) > maxBytes) {
        file.problem = tooLarge;
        return file;
    }
    // One byte more than the bound tells a file that grew since fstat.
    std::string text(maxBytes + 1, '\0');
    std::size_t filled = 0;
    // A read may give fewer bytes than asked for, so only a read of 0 bytes or a full buffer ends
    // the loop.
    while (filled < text.size()) {
        const ssize_t got = read(descriptor.fd(), text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            file.problem = std::strerror(errno);
            return file;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxBytes) {
        file.problem = tooLarge;
        return file;
    }
    text.resize(filled);
    file.text = std::move(text);
    return file;
}

}  // namespace frondel
