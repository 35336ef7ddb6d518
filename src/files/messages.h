// The program's messages to the person who runs it: one line each on standard error.
#pragma once

#include <string>
#include <string_view>

namespace frondel {

// `text` with every control character shown as an escape (\n, \t, \x1b), so that a file name or
// a value echoed in a message can neither break the line nor drive the terminal.
std::string escaped(std::string_view text);

// "frondel: " and `message`, escaped, as one line on standard error.
void complain(std::string_view message);

// `text` written whole to standard output (or error); false when it could not be. Written straight
// to the descriptor, without the standard library's streams and their locales.
bool writeOutput(std::string_view text);
bool writeError(std::string_view text);

}  // namespace frondel
