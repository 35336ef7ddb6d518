#include "runner/hall_of_fame_listing.h"

#include <iostream>
#include <sstream>
#include <vector>

#include "files/messages.h"
#include "files/small_file.h"
#include "record/replay_file.h"
#include "runner/hall_of_fame.h"
#include "runner/run.h"

namespace frondel {

namespace {

struct Checked {
    FameEntry entry;
    std::string status;   // proved, damaged (the replay cannot be read) or refused
    std::string problem;  // for the other two
};

Checked check(const std::filesystem::path& folder, const FameEntry& entry) {
    const std::filesystem::path path = folder / entry.replay;
    const SmallFile small = readSmallFile(path, maxReplayBytes, Links::refuse);
    if (!small.problem.empty()) {
        return {entry, "damaged", "cannot read " + path.string() + ": " + small.problem};
    }
    if (!small.exists) {
        return {entry, "damaged", path.string() + " is missing"};
    }
    Replay replay;
    try {
        replay = parseReplay(small.text, path.string());
    } catch (const ReplayError& error) {
        return {entry, "damaged", error.what()};
    }
    const std::string wrong = disproof(replay, entry.score, entry.wave);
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

std::string asJson(const std::filesystem::path& folder, const std::vector<Checked>& table) {
    std::ostringstream out;
    out << "{\"folder\":" << jsonString(folder.string()) << ",\"entries\":[";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FameEntry& entry = table[i].entry;
        out << (i > 0 ? "," : "") << "{\"rank\":" << i + 1 << ",\"score\":" << entry.score
            << ",\"wave\":" << entry.wave << ",\"date\":" << jsonString(entry.date)
            << ",\"name\":" << jsonString(entry.name)
            << ",\"replay\":" << jsonString((folder / entry.replay).string())
            << ",\"status\":" << jsonString(table[i].status);
        if (!table[i].problem.empty()) {
            out << ",\"problem\":" << jsonString(table[i].problem);
        }
        out << "}";
    }
    out << "]}\n";
    return out.str();
}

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
    std::string out = "Hall of fame, in " + where + "\nRank" + padLeft("Score", scoreWidth) +
                      "  Wave  Date                 " + padRight("Name", nameWidth) + "Replay\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FameEntry& entry = table[i].entry;
        std::string date = entry.date;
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

int printHallOfFame(const std::filesystem::path& folder, bool json) {
    std::vector<FameEntry> entries;
    try {
        entries = readHallOfFame(folder);
    } catch (const FileError& error) {
        complain(error.what());
        return exitFileProblem;
    }
    std::vector<Checked> table;
    table.reserve(entries.size());
    for (const FameEntry& entry : entries) {
        table.push_back(check(folder, entry));
    }
    if (!(std::cout << (json ? asJson(folder, table) : asText(folder, table)) << std::flush)) {
        complain("cannot write to standard output");
        return exitFileProblem;
    }
    int status = exitGameEnded;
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
