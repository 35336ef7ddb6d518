// What output files need to know of the running process. Natively: the process's own user and
// umask, and flock, which the kernel lets go with the file. Under node, emscripten's C library says
// every process is root with a umask of 0777 and takes every flock without locking anything, while
// the files are the machine's: node is asked instead, and the lock is a file beside the temporary
// one, made in one step and holding the process id, taken over once that process is gone. In the
// page the files live in the page's memory and no other program shares them.
#include "files/process_files.h"

#include <cerrno>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// NOLINTBEGIN: the bodies are JavaScript
// clang-format off
EM_JS(int, frondel_node_owner, (), {
    return typeof process === 'object' && process.geteuid ? process.geteuid() : -1;
});
EM_JS(int, frondel_node_mask, (), {
    return typeof process === 'object' && process.umask ? process.umask() : 0o022;
});
// 0, 1 when a live process holds the lock, or 2 when it cannot be made.
EM_JS(int, frondel_node_lock, (const char* path), {
    if (typeof process !== 'object' || !process.versions || !process.versions.node) {
        return 0;
    }
    const fs = require('fs');
    const lock = UTF8ToString(path);
    const mine = lock + '.' + process.pid;
    const alive = (pid) => {
        try {
            process.kill(pid, 0);
            return true;
        } catch (error) {
            return error.code === 'EPERM';
        }
    };
    try {
        fs.writeFileSync(mine, String(process.pid), { mode: 0o600 });
        for (let attempt = 0; attempt < 2; ++attempt) {
            try {
                fs.linkSync(mine, lock);
                return 0;
            } catch (error) {
                if (error.code !== 'EEXIST') {
                    return 2;
                }
            }
            let holder = 0;
            try {
                holder = Number(fs.readFileSync(lock, 'utf8'));
            } catch (error) {
                continue;
            }
            if (holder > 0 && alive(holder)) {
                return 1;
            }
            try {
                fs.unlinkSync(lock);
            } catch (error) {
                // another run took it over first
            }
        }
        return 1;
    } catch (error) {
        return 2;
    } finally {
        try {
            fs.unlinkSync(mine);
        } catch (error) {
            // not made
        }
    }
});
EM_JS(void, frondel_node_release, (const char* path), {
    if (typeof process === 'object' && process.versions && process.versions.node) {
        try {
            require('fs').unlinkSync(UTF8ToString(path));
        } catch (error) {
            // already gone
        }
    }
});
// clang-format on
// NOLINTEND

namespace frondel {

namespace {

std::string lockFor(const std::string& temporary) {
    return temporary + ".lock";
}

}  // namespace

uid_t fileOwner() {
    const int owner = frondel_node_owner();
    return owner >= 0 ? static_cast<uid_t>(owner) : 0;
}

mode_t creationMask() {
    return static_cast<mode_t>(frondel_node_mask());
}

int lockTemporary(int /*fd*/, const std::string& temporary) {
    switch (frondel_node_lock(lockFor(temporary).c_str())) {
        case 0:
            return 0;
        case 1:
            return EWOULDBLOCK;
        default:
            return EIO;
    }
}

void releaseTemporary(const std::string& temporary) {
    frondel_node_release(lockFor(temporary).c_str());
}

}  // namespace frondel

#else
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

#endif
