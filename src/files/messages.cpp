/*
 * Messages are escaped before complain() adds the newline, which would otherwise be shown as \n
 * itself; writeOutput() and writeError() pass their text on as it is.
 */
#include "files/messages.h"

#include <unistd.h>

#include "files/write_all.h"

namespace frondel {

std::string escaped(std::string_view text) {
    constexpr std::string_view hex = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Byte 0x1b takes hex[1] and hex[11] and shows as \x1b; bytes from 0x80 up are left
            // alone, so UTF-8 stays readable.
            shown.append({'\\', 'x', hex[byte >> 4], hex[byte & 0xf]});
        } else {
            shown += c;
        }
    }
    return shown;
}

void complain(std::string_view message) {
    static_cast<void>(writeError("frondel: " + escaped(message) + "\n"));
}

bool writeOutput(std::string_view text) {
    return writeAll(STDOUT_FILENO, text);
}

bool writeError(std::string_view text) {
    return writeAll(STDERR_FILENO, text);
}

}  // namespace frondel
