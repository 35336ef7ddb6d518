/*
 * Reads the table, checks the replay of each entry and renders the results as JSON, as a text
 * table or as the lines of a panel. Both public functions go through the same check, but printing
 * plays each replay to its end while the panel only parses it, so "proved" claims less in the
 * panel. Ranks are not stored: they are the position in the order the table reader gives, plus
 * one. An unreadable table becomes an exit status or a fixed panel, so its FileError does not
 * reach the caller.
 */
#include "runner/hall_of_fame_listing.h"

#include <vector>

#include "files/messages.h"
#include "files/small_file.h"
#include "record/replay_file.h"
#include "runner/hall_of_fame.h"
#include "runner/run.h"

namespace frondel {

namespace {

// The status words are compared as text further down and also printed as they are, so changing one
// changes the JSON, the text table and the exit status together.
struct Checked {
    FameEntry entry;
    std::string status;   // proved, damaged (the replay cannot be read) or refused
    std::string problem;  // for the other two
};

// With `replay` false the replay is only read, not played back: what a glance at the table
// can afford.
Checked check(const std::filesystem::path& folder, const FameEntry& entry, bool replay = true) {
    const std::filesystem::path path = folder / entry.replay;
    const SmallFile small = readSmallFile(path, maxReplayBytes, Links::refuse);
    // Tested before existence, so that a file that is there but cannot be read is reported with
    // its own problem and not as missing.
    if (!small.problem.empty()) {
        return {entry, "damaged", "cannot read " + path.string() + ": " + small.problem};
    }
    if (!small.exists) {
        return {entry, "damaged", path.string() + " is missing"};
    }
    Replay read;
    // A replay that does not parse marks this one entry as damaged; the rest of the table is still
    // checked and shown.
    try {
        read = parseReplay(small.text, path.string());
    } catch (const ReplayError& error) {
        return {entry, "damaged", error.what()};
    }
    // From here on "proved" only means that the file was read and parsed. The score and the wave
    // have not been compared with anything.
    if (!replay) {
        return {entry, "proved", ""};
    }
    const std::string wrong = disproof(read, entry.score, entry.wave);
    if (!wrong.empty()) {
        return {entry, "refused", path.string() + " " + wrong};
    }
    return {entry, "proved", ""};
}

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (const auto code = static_cast<unsigned char>(c); code < 0x20) {
            constexpr std::string_view digits = "0123456789abcdef";
            out += "\\u00";
            out += digits[code >> 4U];
            out += digits[code & 0xfU];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Gives one line of JSON, with an empty "entries" array for an empty table. The "problem" key
// appears only for entries that are not proved, and "replay" is the full path, where the text
// table prints the file name alone.
std::string asJson(const std::filesystem::path& folder, const std::vector<Checked>& table) {
    std::string out = "{\"folder\":" + jsonString(folder.string()) + ",\"entries\":[";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FameEntry& entry = table[i].entry;
        out += std::string(i > 0 ? "," : "") + "{\"rank\":" + std::to_string(i + 1) +
               ",\"score\":" + std::to_string(entry.score) +
               ",\"wave\":" + std::to_string(entry.wave) + ",\"date\":" + jsonString(entry.date) +
               ",\"name\":" + jsonString(entry.name) +
               ",\"replay\":" + jsonString((folder / entry.replay).string()) +
               ",\"status\":" + jsonString(table[i].status);
        if (!table[i].problem.empty()) {
            out += ",\"problem\":" + jsonString(table[i].problem);
        }
        out += "}";
    }
    return out + "]}\n";
}

// The comparison comes first because the sizes are unsigned: width 4 less a text of 6 would wrap
// to a huge count. Longer text is kept whole and pushes the later columns to the right.
std::string padLeft(const std::string& text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string padRight(const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

std::string asText(const std::filesystem::path& folder, const std::vector<Checked>& table) {
    const std::string where = escaped(folder.string());
    if (table.empty()) {
        return "The hall of fame is empty: a game played in the window that makes the ten best\n"
               "is entered in " +
               where + "\n";
    }
    constexpr std::size_t scoreWidth = 9;
    constexpr std::size_t nameWidth = 13;
    // The header is spaced by hand to match the rows: "  Wave" is the 6 columns of the wave, and
    // "Date" with its 17 spaces is the 19 characters of a date plus the gap of 2.
    std::string out = "Hall of fame, in " + where + "\nRank" + padLeft("Score", scoreWidth) +
                      "  Wave  Date                 " + padRight("Name", nameWidth) + "Replay\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FameEntry& entry = table[i].entry;
        std::string date = entry.date;
        // Needs a date that holds a 'T', as in "2026-12-25T07:40:12"; without one, find gives
        // npos, which is no index into the string.
        date[date.find('T')] = ' ';
        out += padLeft(std::to_string(i + 1), 4) +
               padLeft(std::to_string(entry.score), scoreWidth) +
               padLeft(std::to_string(entry.wave), 6) + "  " + date + "  " +
               padRight(entry.name, nameWidth) + entry.replay +
               (table[i].status == "proved" ? "" : "  (" + table[i].status + ")") + "\n";
    }
    return out + "Watch one with: frondel --play " + where + "/REPLAY\n";
}

}  // namespace

// Forty columns at most, as the window's panel takes them.
FameView fameView(const std::filesystem::path& folder) {
    std::vector<FameEntry> entries;
    try {
        entries = readHallOfFame(folder);
    } catch (const FileError& error) {
        return {{"HALL OF FAME", "", "The table cannot be read:", "see frondel --hall-of-fame", "",
                 "F2: back to play"},
                {},
                0};
    }
    FameView view{{"HALL OF FAME", ""}, {}, 0};
    // The widths and the two single spaces add up to 2 + 1 + 8 + 5 + 1 + 13 + 7 = 37, within the
    // forty columns. The last column also has to hold "damaged", which fills its 7 exactly.
    constexpr std::size_t rankWidth = 2;
    constexpr std::size_t scoreWidth = 8;
    constexpr std::size_t waveWidth = 5;
    constexpr std::size_t nameWidth = 13;
    constexpr std::size_t dateWidth = 7;
    if (entries.empty()) {
        view.lines.insert(view.lines.end(),
                          {"No game in it yet: a game that makes", "the ten best enters"});
    } else {
        view.lines.push_back(padLeft("#", rankWidth) + " " + padLeft("Score", scoreWidth) +
                             padLeft("Wave", waveWidth) + " " + padRight("Name", nameWidth) +
                             padRight("Date", dateWidth));
        // The title, the blank line and the header come first, so this is 3. The entry at index i
        // stands at line firstEntry + i and its path at replays[i].
        view.firstEntry = view.lines.size();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Checked checked = check(folder, entries[i], false);
        const FameEntry& entry = checked.entry;
        // The month and the day; the year is in --hall-of-fame's table.
        const std::string when =
            checked.status == "proved" ? entry.date.substr(5, 5) : checked.status;
        view.lines.push_back(padLeft(std::to_string(i + 1), rankWidth) + " " +
                             padLeft(std::to_string(entry.score), scoreWidth) +
                             padLeft(std::to_string(entry.wave), waveWidth) + " " +
                             padRight(entry.name.empty() ? "-" : entry.name, nameWidth) +
                             padRight(when, dateWidth));
        // Added for damaged entries too; skipping one would pair the later lines with the wrong
        // replays.
        view.replays.push_back((folder / entry.replay).string());
    }
    view.lines.insert(view.lines.end(), {"", "F2: back to play"});
    return view;
}

int printHallOfFame(const std::filesystem::path& folder, bool json) {
    std::vector<FameEntry> entries;
    try {
        entries = readHallOfFame(folder);
    } catch (const FileError& error) {
        complain(error.what());
        return exitFileProblem;
    }
    // The whole table is checked before anything is printed, so the output goes out in one piece
    // and the complaints follow it.
    std::vector<Checked> table;
    table.reserve(entries.size());
    for (const FameEntry& entry : entries) {
        table.push_back(check(folder, entry));
    }
    if (!writeOutput(json ? asJson(folder, table) : asText(folder, table))) {
        complain("cannot write to standard output");
        return exitFileProblem;
    }
    int status = exitGameEnded;
    // Goes on after a bad entry, so that each one is named on standard error; a single one is
    // enough to change the exit status. An empty table leaves it at exitGameEnded.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].status != "proved") {
            complain("hall of fame, rank " + std::to_string(i + 1) + ": " + table[i].status + ": " +
                     table[i].problem);
            status = exitFileProblem;
        }
    }
    return status;
}

}  // namespace frondel
