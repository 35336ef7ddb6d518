/*
 * Edits the typed name one key code at a time and writes it into a copy of the panel's lines for
 * display.
 */
#include "hosts/live/game_over.h"

namespace frondel::live {

namespace {

constexpr std::uint8_t backspaceCode = 8;

}  // namespace

bool isNameCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '.' || c == '_';
}

void typeIntoName(std::string& name, std::uint8_t code) {
    // Backspace on an empty name falls through to the other branch, where code 8 is no name
    // character, so nothing changes.
    if (code == backspaceCode && !name.empty()) {
        name.pop_back();
    } else if (isNameCharacter(static_cast<char>(code)) && name.size() < mostNameLength) {
        name += static_cast<char>(code);
    }
}

std::vector<std::string> shownLines(const GameOverPanel& panel, const std::string& name) {
    std::vector<std::string> lines = panel.lines;
    if (panel.nameLine && *panel.nameLine < lines.size()) {
        lines[*panel.nameLine] += name + "_";
    }
    return lines;
}

}  // namespace frondel::live
