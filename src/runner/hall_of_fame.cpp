/*
 * Keeps the best games in one folder: a text table with a line for each entry, and the replay file
 * each line names. To enter a game, its replay is first played again without a window to prove the
 * score; then, under the folder's lock, the table is read, the replay written and the table
 * replaced. A name is added later under the same lock, to the entry found by its replay's file
 * name, which no two entries share. A table that does not parse is refused, so it is not written
 * over.
 */
#include "runner/hall_of_fame.h"

#include <algorithm>
#include <array>

#include "decimal/whole.h"
#include "files/atomic_file.h"
#include "files/folder_calls.h"
#include "files/folder_lock.h"
#include "files/folders.h"
#include "files/small_file.h"
#include "hosts/live/game_over.h"
#include "record/replay_file.h"
#include "runs/headless_run.h"

namespace frondel {

namespace {

constexpr std::string_view header = "frondel-hall-of-fame 1";
constexpr std::string_view tableName = "table";
constexpr std::string_view extension = ".replay";
// The header and ten lines of the longest fields fit in far less.
constexpr std::size_t mostTableBytes = 4096;
// Whole numbers, as every score is; below 10^15 the game prints them exactly.
constexpr std::int64_t mostScore = 999'999'999'999'999;
// Small enough for an int, so the cast in entryIn() loses nothing.
constexpr std::int64_t mostWave = 1'000'000;
using live::mostNameLength;
constexpr std::size_t mostReplayNameLength = 64;
// Games that began in one second and all make the table: more than ever end together.
constexpr int mostInASecond = 1000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Nothing a terminal, a shell or a JSON string treats apart.
bool plainWord(std::string_view text, std::size_t most) {
    return !text.empty() && text.size() <= most &&
           std::all_of(text.begin(), text.end(), live::isNameCharacter);
}

// Checks the shape only, not the calendar: 'd' stands for a digit and any other character for
// itself, so a month 13 passes.
bool isDate(std::string_view text) {
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd' ? !isDigit(text[i]) : text[i] != shape[i]) {
            return false;
        }
    }
    return true;
}

// A file of the folder's own, never a path: no '/', no leading '.'.
bool isReplayName(std::string_view text) {
    // plainWord() comes first because it refuses empty text, on which front() must not be called.
    return plainWord(text, mostReplayNameLength) && text.front() != '.' &&
           text.ends_with(extension) && text.size() > extension.size();
}

// Splits at each single blank and keeps empty fields: "5  2" gives "5", "" and "2". That is how
// entryIn() notices a doubled, leading or trailing blank, or an empty line.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> found;
    for (std::size_t start = 0;;) {
        const std::size_t blank = line.find(' ', start);
        // With no blank left, the count is far larger than what remains, and substr() stops at the
        // end of the line.
        found.push_back(line.substr(start, blank - start));
        if (blank == std::string_view::npos) {
            return found;
        }
        start = blank + 1;
    }
}

// What is wrong with one entry line, or nothing.
std::optional<std::string> entryIn(std::string_view line, FameEntry& entry) {
    const std::vector<std::string_view> parts = fields(line);
    if ((parts.size() != 4 && parts.size() != 5) ||
        std::any_of(parts.begin(), parts.end(),
                    [](std::string_view part) { return part.empty(); })) {
        return "an entry is SCORE WAVE DATE REPLAY and a NAME if any, one blank apart";
    }
    const std::optional<std::int64_t> score = strictDecimal(parts[0], 0, mostScore);
    const std::optional<std::int64_t> wave = strictDecimal(parts[1], 1, mostWave);
    if (!score) {
        return "the score is a whole number from 0 to " + std::to_string(mostScore);
    }
    if (!wave) {
        return "the wave is a whole number from 1 to " + std::to_string(mostWave);
    }
    if (!isDate(parts[2])) {
        return "the date is written 2026-12-25T07:40:12";
    }
    if (!isReplayName(parts[3])) {
        return "the replay is a file name of letters, digits, '-', '.' and '_' ending in .replay";
    }
    if (parts.size() == 5 && !plainWord(parts[4], mostNameLength)) {
        return "the name is 1 to 12 letters, digits, '-', '.' and '_'";
    }
    // Reached only when every field is good, so a refused line leaves `entry` as it was. A line of
    // four fields gets an empty name.
    entry = {*score, static_cast<int>(*wave), std::string(parts[2]), std::string(parts[3]),
             parts.size() == 5 ? std::string(parts[4]) : std::string()};
    return std::nullopt;
}

// Replaces the date's 'T' and colons, as a colon is not among the characters a replay's name may
// have. The second name for 2026-12-25T07:40:12 is "2026-12-25_07-40-12_2.replay"; the first has
// no number.
std::string replayName(const std::string& date, int nth) {
    std::string name = date;
    std::replace(name.begin(), name.end(), 'T', '_');
    std::replace(name.begin(), name.end(), ':', '-');
    if (nth > 1) {
        name += "_" + std::to_string(nth);
    }
    return name + std::string(extension);
}

}  // namespace

std::filesystem::path hallOfFameFolder() {
    return dataFolder() / "hall-of-fame";
}

// Writes the form parseFameTable() reads. An entry without a name gets no blank after its replay
// either, since that would read back as an empty fifth field and be refused.
std::string formatFameTable(const std::vector<FameEntry>& entries) {
    std::string text = std::string(header) + "\n";
    for (const FameEntry& entry : entries) {
        text += std::to_string(entry.score) + " " + std::to_string(entry.wave) + " " + entry.date +
                " " + entry.replay + (entry.name.empty() ? "" : " " + entry.name) + "\n";
    }
    return text;
}

// What it returns keeps the rules the rest of the code builds on: at most hallOfFamePlaces
// entries, no score above the one before it, and no replay named twice. Equal scores may follow
// each other.
std::vector<FameEntry> parseFameTable(std::string_view text, const std::string& name) {
    std::vector<FameEntry> entries;
    std::size_t lineNumber = 0;
    // Makes the error and leaves the throwing to the caller. It sees lineNumber by reference, so
    // the message names the line being read at that moment.
    const auto refuse = [&](const std::string& why) {
        return FileError(name + ":" + std::to_string(lineNumber) + ": " + why +
                         "; it is left as it is (remove it to start again)");
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            throw refuse("the last line has no line end: the file is cut short");
        }
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (lineNumber == 1) {
            if (line != header) {
                throw refuse("not a hall of fame: the first line is not '" + std::string(header) +
                             "'");
            }
            continue;
        }
        FameEntry entry;
        if (const std::optional<std::string> wrong = entryIn(line, entry)) {
            throw refuse(*wrong);
        }
        // Tested before the entry is added, so a full table is good and one entry more is not.
        if (entries.size() == hallOfFamePlaces) {
            throw refuse("more than " + std::to_string(hallOfFamePlaces) + " entries");
        }
        if (!entries.empty() && entry.score > entries.back().score) {
            throw refuse("a higher score below a lower one");
        }
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const FameEntry& other) { return other.replay == entry.replay; })) {
            throw refuse("a replay named twice");
        }
        entries.push_back(std::move(entry));
    }
    // A header alone is a good table with no entries; a file without even that is refused.
    if (lineNumber == 0) {
        throw refuse("an empty file, not a hall of fame");
    }
    return entries;
}

// With a year of four digits this gives the 19 characters isDate() accepts.
std::string fameDate(const std::tm& began) {
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &began);
    return {text.data(), length};
}

// Plays the record again and says how it fails to bear out the score and wave, or returns an empty
// string when it does. The text has no subject, as callers put "its replay" or the like before it.
std::string disproof(const Replay& record, std::int64_t score, int wave) {
    if (!record.ending || record.ending->reason != EndReason::explosion) {
        return "does not end by the explosion";
    }
    // A replay that does not end where its end item says is stopped there.
    HeadlessRun run(record, record.ending->polls);
    const ProgramEnd end = run.run();
    const RecordedEnd played{end.reason, run.display.pollCount()};
    const auto reached = static_cast<std::int64_t>(run.game.score);
    const int reachedWave = waveNumber(run.game);
    // The end is compared before the score, since a run that ended elsewhere is a different game
    // whatever it scored.
    if (played != *record.ending) {
        return "runs to '" + endItem(played) + "', not to its '" + endItem(*record.ending) + "'";
    }
    if (reached != score || reachedWave != wave) {
        return "ends with score " + std::to_string(reached) + " at wave " +
               std::to_string(reachedWave) + ", not " + std::to_string(score) + " at wave " +
               std::to_string(wave);
    }
    return "";
}

// No table yet is an empty hall of fame, but one that cannot be read is an error: taken as empty,
// it would be replaced by a table holding only the new game.
std::vector<FameEntry> readHallOfFame(const std::filesystem::path& folder) {
    const std::filesystem::path table = folder / tableName;
    const SmallFile small = readSmallFile(table, mostTableBytes, Links::refuse);
    if (!small.problem.empty()) {
        throw FileError("cannot read " + table.string() + ": " + small.problem);
    }
    if (!small.exists) {
        return {};
    }
    return parseFameTable(small.text, table.string());
}

std::optional<std::size_t> enterHallOfFame(const std::filesystem::path& folder,
                                           const Replay& record, std::int64_t score, int wave,
                                           const std::tm& began, const std::string& name,
                                           std::chrono::milliseconds lockWait) {
    const std::optional<FamePlace> place =
        placeInHallOfFame(folder, record, score, wave, began, name, lockWait);
    if (!place) {
        return std::nullopt;
    }
    return place->rank;
}

std::optional<FamePlace> placeInHallOfFame(const std::filesystem::path& folder,
                                           const Replay& record, std::int64_t score, int wave,
                                           const std::tm& began, const std::string& name,
                                           std::chrono::milliseconds lockWait) {
    // What is proved is the replay as it is written, read back.
    const std::string replayText = formatReplay(record);
    // Playing the replay comes before the lock is taken, so another program waits only for the
    // file work.
    const std::string wrong = disproof(parseReplay(replayText, "the game's replay"), score, wave);
    if (!wrong.empty()) {
        throw FileError("the game is not entered in the hall of fame: its replay " + wrong);
    }
    if (const std::string why = makeFolders(folder.string()); !why.empty()) {
        throw FileError("cannot make the folder " + folder.string() + ": " + why);
    }
    // Held until the function returns. Reading the table, choosing the place and replacing the
    // table have to be one step, or of two games ending together one could write over the other's
    // entry.
    const FolderLock lock(folder, lockWait, "the hall of fame");
    removeLeftTemporaryFiles(folder);
    std::vector<FameEntry> entries = readHallOfFame(folder);
    // A game ties below the games that made the score first.
    const auto place = static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(),
                      [&](const FameEntry& entry) { return entry.score >= score; }));
    // The count of entries that stay above is also the index to insert at: with 900, 700, 700 and
    // 500 in the table, a new 700 gets index 3, rank 4. A game without a place leaves here before
    // its replay is written.
    if (place >= hallOfFamePlaces) {
        return std::nullopt;
    }
    const std::string date = fameDate(began);
    // The replay is written before the table, so the new table never names a file that is still to
    // come.
    const std::filesystem::path file = writeNewFile(
        folder,
        // A name an entry holds is never taken, even when its replay is missing: removing the
        // replay of the entry pushed out would remove this one.
        [&](int choice) -> std::optional<std::string> {
            // Gives the choice-th name that no entry holds. The comparison with the entries comes
            // first, so only free names are counted: when an entry holds the plain name, choice 1
            // gives the name ending in "_2" and choice 2 the one in "_3".
            for (int nth = 1, free = 0; nth <= mostInASecond; ++nth) {
                std::string name = replayName(date, nth);
                if (std::none_of(entries.begin(), entries.end(),
                                 [&](const FameEntry& entry) { return entry.replay == name; }) &&
                    ++free == choice) {
                    return name;
                }
            }
            return std::nullopt;
        },
        replayText);
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(place),
                   FameEntry{score, wave, date, file.filename().string(), name});
    std::optional<FameEntry> pushedOut;
    // The table read had at most hallOfFamePlaces entries, so one insertion puts at most one over.
    // The one pushed out is never the new game, whose index is below hallOfFamePlaces.
    if (entries.size() > hallOfFamePlaces) {
        pushedOut = entries.back();
        entries.pop_back();
    }
    try {
        writeFileAtomically((folder / tableName).string(), formatFameTable(entries));
    } catch (const FileError&) {
        // No replay is left that no line names.
        removeQuietly(file.string());
        throw;
    }
    // Only now that the new table is in place: removed earlier, the replay would be missing from
    // the old table if the write failed.
    if (pushedOut) {
        removeQuietly((folder / pushedOut->replay).string());
    }
    // The index counts from 0, the rank from 1.
    return FamePlace{place + 1, file.filename().string()};
}

void nameInHallOfFame(const std::filesystem::path& folder, const std::string& replay,
                      const std::string& name, std::chrono::milliseconds lockWait) {
    // Checked before anything is written, because parseFameTable() refuses a whole table for one
    // bad name. A blank in it, for example, would split the line into six fields.
    if (!plainWord(name, mostNameLength)) {
        throw FileError("the name '" + name +
                        "' is not 1 to 12 letters, digits, '-', '.' and '_': it is not kept");
    }
    const FolderLock lock(folder, lockWait, "the hall of fame");
    // Read again under the lock, as other games may have been entered while the player was typing.
    std::vector<FameEntry> entries = readHallOfFame(folder);
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const FameEntry& kept) { return kept.replay == replay; });
    // The entry may have been pushed out since; then there is nothing to name, and that is no
    // error.
    if (entry == entries.end()) {
        return;
    }
    entry->name = name;
    writeFileAtomically((folder / tableName).string(), formatFameTable(entries));
}

// Turns the outcome into the panel's line. An exception does not go further: its text goes into
// `problem`, which is otherwise left alone, so the caller can tell a failure from a game that was
// not good enough. A replay is returned only for a game that entered, and so only then is a name
// asked for.
FameOutcome enterFromGameOver(const Replay& record, std::int64_t score, int wave,
                              const std::tm& began, std::string& problem) {
    try {
        const std::optional<FamePlace> place =
            placeInHallOfFame(hallOfFameFolder(), record, score, wave, began);
        if (!place) {
            return {"Hall of fame: not in the ten best", std::nullopt};
        }
        return {"Hall of fame: rank " + std::to_string(place->rank) + " of " +
                    std::to_string(hallOfFamePlaces),
                place->replay};
    } catch (const std::exception& error) {
        problem = error.what();
    }
    return {"Hall of fame: not entered", std::nullopt};
}

}  // namespace frondel
