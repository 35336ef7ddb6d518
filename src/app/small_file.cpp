#include "app/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/atomic_file.h"

namespace frondel {

namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
    throw FileError("cannot read " + path + ": " + why);
}

// Kept as a descriptor only while it is read.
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
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<std::string> readSmallFile(const std::string& path, std::size_t mostBytes) {
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer that never comes.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        refuse(path, errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    }
    struct stat status {};
    if (fstat(file.get(), &status) != 0) {
        refuse(path, std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        refuse(path, "it is not a regular file");
    }
    if (static_cast<std::size_t>(status.st_size) > mostBytes) {
        refuse(path, "it is longer than " + std::to_string(mostBytes) + " bytes");
    }
    // One byte more than the bound tells a file that grew since its size was read.
    std::string bytes(mostBytes + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t read = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            refuse(path, std::strerror(errno));
        }
        if (read == 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    if (got > mostBytes) {
        refuse(path, "it is longer than " + std::to_string(mostBytes) + " bytes");
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace frondel
