// The calls between the web host and the page's script (web/frondel.js), which keeps its side in
// Module.page. Inputs come as numbers: a kind times 2^21 plus a value.
#pragma once

#include <cstdint>
#include <optional>

namespace frondel::web {

struct PageInput {
    // A key with a PC character code, a key without one (a scan code), Ctrl+Break, the speed
    // keys, a key of a watched replay pressed or let go (live::WatchKey), F2, or the pause key.
    enum class Kind : std::uint8_t {
        key,
        scan,
        ctrlBreak,
        slower,
        faster,
        normalSpeed,
        watch,
        hallOfFame,
        pause
    };
    Kind kind = Kind::key;
    // The PC character code or the PC scan code; for a watched replay's key, its
    // live::WatchKey times 4, plus 1 when pressed, plus 2 when the press repeats.
    char32_t value = 0;
};

inline constexpr int pageInputKindShift = 21;

// The number the page's script holds `input` as.
constexpr int pageInputNumber(PageInput input) {
    return (static_cast<int>(input.kind) << pageInputKindShift) | static_cast<int>(input.value);
}

// The next thing the player did on the page since the last call, in the order it happened.
std::optional<PageInput> nextPageInput();

// True while the page holds the game: the tab hidden, the pause key, the help shown.
bool pageHolds();

// Shows `rows` rows of `rgba` (320 x 200, 4 bytes a pixel) from `firstRow` on, on the page's
// canvas: the rest of what it shows stays as it was.
void showOnPage(const std::uint8_t* rgba, int firstRow, int rows);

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

// The page shows the HUD badge's line and the hint for where the game stands beside the picture;
// each empty when there is none.
void showStatus(const char* badge, const char* hint);

// The page shows `text` in the top left corner for a moment ("SPEED x2"), or for `shown_ms`.
void showNotice(const char* text);
void showNotice(const char* text, int shown_ms);

// The page shows `text` over the picture while the program is busy with a long seek or the
// reading of a replay; nothing when empty.
void showBusy(const char* text);

// The page shows `text` in the top left corner for a few seconds as it opens: only at the first
// start, which the page remembers from then on (docs/web.md).
void showOpeningNotice(const char* text);

// The page shows the hall of fame's lines (each ended by a newline) in its panel, the first
// entry's at `firstEntry`, with what it offers for each entry's replay (`replays`, one path a
// line, best first).
void showHallOfFame(const char* lines, const char* replays, int firstEntry);

// A game ended: the end line a headless run prints.
void tellEnd(const char* endLine);

// The program has played its last game: the page offers what comes next.
void tellOver();

}  // namespace frondel::web
