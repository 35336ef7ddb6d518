// The native answers: the process's own user and umask, and flock, which the kernel lets go
// with the file.
#include "app/process_files.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace frondel {

uid_t fileOwner() {
    return geteuid();
}

mode_t creationMask() {
    static const mode_t mask = [] {
        const mode_t current = umask(0);
        umask(current);
        return current;
    }();
    return mask;
}

int lockTemporary(int fd, const std::string& /*temporary*/) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

void releaseTemporary(const std::string& /*temporary*/) {}

}  // namespace frondel
