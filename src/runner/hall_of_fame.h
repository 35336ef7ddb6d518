// The ten best games, each with the replay that proves it, kept in the data folder's
// hall-of-fame folder (docs/hall_of_fame_format.md): a table file and the replays beside it,
// apart from the recordings, so that no number of newer games ever prunes one.
#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/replay.h"

namespace frondel {

inline constexpr std::size_t hallOfFamePlaces = 10;

struct FameEntry {
    std::int64_t score = 0;
    int wave = 0;
    std::string date;    // local time the game began: "2026-12-25T07:40:12"
    std::string replay;  // the replay's file name in the hall-of-fame folder
    std::string name;    // the player's name or initials; may be empty
    bool operator==(const FameEntry&) const = default;
};

// $XDG_DATA_HOME/frondel/hall-of-fame.
std::filesystem::path hallOfFameFolder();

// The table file's text and back. parseFameTable throws FileError naming the line and what is
// wrong with it; `name` is only for the message.
std::string formatFameTable(const std::vector<FameEntry>& entries);
std::vector<FameEntry> parseFameTable(std::string_view text, const std::string& name);

// "2026-12-25T07:40:12".
std::string fameDate(const std::tm& began);

// Plays `record` headless to its end: empty when it ends by the explosion at its recorded end
// with `score` at wave `wave`, else what it reaches instead.
std::string disproof(const Replay& record, std::int64_t score, int wave);

// The entries as read, highest first; empty when the folder holds no table. Throws FileError.
std::vector<FameEntry> readHallOfFame(const std::filesystem::path& folder);

// Enters a game that ended by the explosion, once its replay is proved to play back to that end
// and score, when it makes the ten best: its replay is written beside the table, and the replay
// of an entry it pushes out is removed. Returns its rank from 1, nothing when it does not make
// the table. Throws FileError, with the game not entered, when the replay does not prove the
// score or a file cannot be read or written; a table file that cannot be understood is left as
// it is.
std::optional<std::size_t> enterHallOfFame(
    const std::filesystem::path& folder, const Replay& record, std::int64_t score, int wave,
    const std::tm& began, const std::string& name = "",
    std::chrono::milliseconds lockWait = std::chrono::seconds(5));

// Where enterHallOfFame put a game: its rank from 1 and its replay's file name.
struct FamePlace {
    std::size_t rank = 0;
    std::string replay;
};
std::optional<FamePlace> placeInHallOfFame(
    const std::filesystem::path& folder, const Replay& record, std::int64_t score, int wave,
    const std::tm& began, const std::string& name = "",
    std::chrono::milliseconds lockWait = std::chrono::seconds(5));

// Gives the entry whose replay is `replay` the name `name`, which the table's names take: the
// name typed after the game was entered. An entry pushed out meanwhile is not brought back.
// Throws FileError, with the table as it was.
void nameInHallOfFame(const std::filesystem::path& folder, const std::string& replay,
                      const std::string& name,
                      std::chrono::milliseconds lockWait = std::chrono::seconds(5));

// A game entered in the player's hall of fame as its game-over panel says it: "Hall of fame: rank
// 3 of 10", and the replay that entered when it did.
struct FameOutcome {
    std::string line;
    std::optional<std::string> replay;
};
// What keeps the game out, other than a score too low, goes to `problem`.
FameOutcome enterFromGameOver(const Replay& record, std::int64_t score, int wave,
                              const std::tm& began, std::string& problem);

}  // namespace frondel
