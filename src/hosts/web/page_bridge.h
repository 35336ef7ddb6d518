// The calls between the web host and the page's script (web/frondel.js), which keeps its side in
// Module.page. Inputs come as numbers: a kind times 2^21 plus a value.
#pragma once

#include <cstdint>
#include <optional>

namespace frondel::web {

struct PageInput {
    // A character typed, a key with a PC character code (Enter, Esc), a key without one.
    // Or a key of a watched replay pressed or let go (live::WatchKey).
    enum class Kind : std::uint8_t {
        character,
        key,
        scan,
        ctrlBreak,
        slower,
        faster,
        normalSpeed,
        watch
    };
    Kind kind = Kind::key;
    // The Unicode character, the character code or the PC scan code; for a watched replay's key,
    // its live::WatchKey times 4, plus 1 when pressed, plus 2 when the press repeats.
    char32_t value = 0;
};

// The next thing the player did on the page since the last call, in the order it happened.
std::optional<PageInput> nextPageInput();

// True while the page holds the game: the tab hidden, the pause key, the help shown.
bool pageHolds();

// Shows `rgba` (320 x 200, 4 bytes a pixel) on the page's canvas.
void showOnPage(const std::uint8_t* rgba);

// Suspends the whole program for `wait_ms` or until the player does something on the page,
// whichever comes first.
void awaitIdle(int wait_ms);

// Suspends the whole program until the player does something on the page: the page reads its
// gamepads itself and wakes the program only for what they type.
void awaitPlayer();

// The title is complete and the game waits for its first key.
void tellReady();

// The lines (each ended by a newline) that the page shows over the picture while its help is up.
void setHelp(const char* lines);

// The page shows these lines (joined by newlines) over the picture; none when empty.
void showPanel(const char* lines);

// The page shows the progress bar of a watched replay, `columns` of the picture's 320 filled.
void showProgress(int columns);

// The page shows `text` in the top left corner for a moment ("SPEED x2").
void showNotice(const char* text);

// A game ended: the end line a headless run prints.
void tellEnd(const char* endLine);

// The program has played its last game: the page offers what comes next.
void tellOver();

}  // namespace frondel::web
