/*
 * Calls write() until the view is empty, dropping from its front what each call took; empty input
 * succeeds without a call.
 */
#include "files/write_all.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace frondel {

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace frondel
