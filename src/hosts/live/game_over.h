// The panel after a game's end as the runner hands it to the host a player watches, and the
// player's answer: another game or not, and the name typed for a game that made the hall of fame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frondel {

struct GameOverPanel {
    std::vector<std::string> lines;
    // The line that asks for the player's name, which shows it as it is typed; none when the
    // game asks for no name.
    std::optional<std::size_t> nameLine;
};

struct GameOverAnswer {
    bool another = false;  // Space or Enter: another game
    std::string name;      // typed at the panel; empty when none was
};

namespace live {

// The longest name the hall of fame keeps.
inline constexpr std::size_t mostNameLength = 12;

// Letters, digits, '-', '.' and '_': what any file, terminal, shell or JSON string takes as it
// is, and so what a name is made of.
bool isNameCharacter(char c);

// A name typed at the panel, up to mostNameLength of those characters; Backspace takes the last
// one back. Other keys type nothing into it.
void typeIntoName(std::string& name, std::uint8_t code);

// The panel's lines as shown while `name` is typed: the name line ends with it and a cursor.
std::vector<std::string> shownLines(const GameOverPanel& panel, const std::string& name);

}  // namespace live

}  // namespace frondel
