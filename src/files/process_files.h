// What output files need to know of the running process: whose files it makes, with which
// permissions, and how two running FRONDELs keep out of one temporary file. The browser build
// answers these from node (src/hosts/web/), where the C library's own answers are not the
// machine's.
#pragma once

#include <sys/types.h>

#include <string>

namespace frondel {

// The user whose files this process makes and may replace.
uid_t fileOwner();

// The permission bits a new file does not get (the umask).
mode_t creationMask();

// Takes the lock that keeps other running FRONDELs out of `temporary`, open as `fd`, until the
// process ends or releaseTemporary(). Returns 0, EWOULDBLOCK when another holds it, or the errno
// of a failure.
int lockTemporary(int fd, const std::string& temporary);

// Lets the lock of `temporary` go once the file is renamed into place or removed.
void releaseTemporary(const std::string& temporary);

}  // namespace frondel
