// Any bytes as a game's input: the clock reading, whether the autoplayer joins in, when the
// window closes, and keystrokes, scan codes and Ctrl+Breaks at polls. Every byte string is a
// valid game, so a fuzzer's mutations are all played.
//
// Layout: 3 bytes clock (little-endian, taken modulo the ticks of a day); 1 byte of flags
// (bit 0: the autoplayer plays too; bit 1: 4 bytes follow, the closing time in units of 10 us of
// virtual time); then items of 3 bytes: the gap in polls since the previous item (0 to 255, the
// first counted from poll 1), the kind (its value modulo 4: 0 or 1 a keystroke, 2 a scan code, 3
// Ctrl+Break) and the code. Short gaps keep the fuzzed games short, as the game ends soon after
// its last item; a game reaches further with more items. A keystroke with code 0 is a key without a
// character, scan code 0; a Ctrl+Break with a code other than 0 was pressed between polls, at the
// code's number of 50 ms of virtual time. A short tail is ignored.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "display/replay.h"

namespace frondel {

struct FuzzedGame {
    Replay start;  // the clock reading and the closing time; no items
    std::vector<InputItem> items;
    bool autoplay = false;
};

// Items past `lastPoll` can never reach the game and are left out.
FuzzedGame decodeFuzzedGame(std::span<const std::uint8_t> bytes, std::int64_t lastPoll);

}  // namespace frondel
