/*
 * Keeps a folder of replays whose order lives in the file names alone, with no index beside them.
 * recordingName writes a name and nameParts takes it apart again, so the two must change together.
 * saveRecording lists the folder for the highest place, writes the game under the next one, then
 * lists it again to remove the oldest. Files whose names do not parse are left out of the lists,
 * and so are neither counted nor removed.
 */
#include "record/recordings.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string_view>
#include <tuple>

#include "files/atomic_file.h"
#include "files/folder_calls.h"
#include "files/folders.h"
#include "record/replay_file.h"

namespace frondel {

namespace {

constexpr std::string_view extension = ".replay";
// "2026-12-22_09-02-15": the date and time.
constexpr std::size_t stampLength = 19;
// Only for the eye: place 1000000 takes seven digits and still sorts rightly, since places are
// compared as numbers.
constexpr std::size_t placeWidth = 6;
// More digits than that would not fit the number.
constexpr std::size_t mostPlaceDigits = 18;
// Games that take one place in one second: more than a player's windows ever end together.
constexpr int mostInASecond = 1000;

std::string padded(std::uint64_t number, std::size_t width) {
    const std::string digits = std::to_string(number);
    // A number wider than `width` is kept whole; without the test the unsigned difference would
    // wrap to a huge count of zeros.
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

bool isDigits(std::string_view text) {
    // std::ranges' algorithms are missing from the browser build's library.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A recording's place (0 for an earlier version's name), stamp and number in a second, which
// sort as the games were kept; nothing for another file.
using NameParts = std::tuple<std::uint64_t, std::string, int>;

// "000042_2026-12-22_09-02-15_2.replay" gives 42, "2026-12-22_09-02-15" and 2.
std::optional<NameParts> nameParts(const std::string& name) {
    std::string_view view = name;
    if (!view.ends_with(extension)) {
        return std::nullopt;
    }
    view.remove_suffix(extension.size());
    std::uint64_t place = 0;
    // The underscore tells a place from a year: in "2026-12-22_09-02-15" the first character after
    // the digits is '-', so nothing is taken off and the place stays 0.
    if (const std::size_t digits = view.find_first_not_of("0123456789");
        digits != std::string_view::npos && view[digits] == '_') {
        if (digits == 0 || digits > mostPlaceDigits) {
            return std::nullopt;
        }
        std::from_chars(view.data(), view.data() + digits, place);
        view.remove_prefix(digits + 1);
    }
    if (view.size() < stampLength) {
        return std::nullopt;
    }
    const std::string_view stamp = view.substr(0, stampLength);
    constexpr std::string_view shape = "dddd-dd-dd_dd-dd-dd";
    // Only the shape is checked, not whether the date exists. The fixed width is what makes
    // comparing stamps as text the same as comparing times.
    for (std::size_t i = 0; i < stampLength; ++i) {
        const bool fits = shape[i] == 'd' ? isDigits(stamp.substr(i, 1)) : stamp[i] == shape[i];
        if (!fits) {
            return std::nullopt;
        }
    }
    const std::string_view rest = view.substr(stampLength);
    int nth = 1;
    if (!rest.empty()) {
        // An underscore and one to five digits, which an int holds; a lone underscore fails
        // because isDigits refuses empty text.
        if (rest.front() != '_' || !isDigits(rest.substr(1)) || rest.size() > 6) {
            return std::nullopt;
        }
        std::from_chars(rest.data() + 1, rest.data() + rest.size(), nth);
    }
    return NameParts{place, std::string(stamp), nth};
}

// The recordings in `folder` with their names' parts, newest first.
std::vector<std::pair<NameParts, std::filesystem::path>> recordingsIn(
    const std::filesystem::path& folder) {
    std::vector<std::pair<NameParts, std::filesystem::path>> found;
    for (const std::string& name : namesIn(folder.string())) {
        const auto parts = nameParts(name);
        if (const std::filesystem::path path = folder / name; parts && isPlainFile(path.string())) {
            found.emplace_back(*parts, path);
        }
    }
    // Tuples compare by place, then stamp, then number, so the time decides only between equal
    // places.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    return found;
}

}  // namespace

std::filesystem::path recordingsFolder() {
    return stateFolder() / "replays";
}

std::string recordingName(std::uint64_t place, const std::tm& began, int nth) {
    // tm counts years from 1900 and months from 0: December 2026 is 126 and 11.
    std::string name = padded(place, placeWidth) + "_" +
                       padded(static_cast<std::uint64_t>(began.tm_year) + 1900, 4) + "-" +
                       padded(began.tm_mon + 1, 2) + "-" + padded(began.tm_mday, 2) + "_" +
                       padded(began.tm_hour, 2) + "-" + padded(began.tm_min, 2) + "-" +
                       padded(began.tm_sec, 2);
    if (nth > 1) {
        name += "_" + std::to_string(nth);
    }
    return name + std::string(extension);
}

std::vector<std::filesystem::path> recordingsNewestFirst(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    for (auto& item : recordingsIn(folder)) {
        paths.push_back(std::move(item.second));
    }
    return paths;
}

std::optional<std::filesystem::path> latestRecording(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> recordings = recordingsNewestFirst(folder);
    if (recordings.empty()) {
        return std::nullopt;
    }
    return recordings.front();
}

std::filesystem::path saveRecording(const std::filesystem::path& folder, const std::tm& began,
                                    const Replay& record, std::size_t keep) {
    if (const std::string why = makeFolders(folder.string()); !why.empty()) {
        throw FileError("cannot make the folder " + folder.string() + ": " + why);
    }
    removeLeftTemporaryFiles(folder);
    const auto kept = recordingsIn(folder);
    // One above the highest place, not the count of files, so gaps left by removed games do no
    // harm. A folder with only placeless names starts at 1 as well.
    const std::uint64_t place = kept.empty() ? 1 : std::get<0>(kept.front().first) + 1;
    std::filesystem::path file = writeNewFile(
        folder,
        [&](int nth) -> std::optional<std::string> {
            // Returning no name ends the search. The highest number, 1000, is within the five
            // digits nameParts reads.
            if (nth > mostInASecond) {
                return std::nullopt;
            }
            return recordingName(place, began, nth);
        },
        formatReplay(record));
    std::size_t newer = 0;
    // Listed afresh, so the new file and those another window has added meanwhile are seen.
    for (const std::filesystem::path& recording : recordingsNewestFirst(folder)) {
        // The new file is passed over uncounted. With `keep` 3 the first two others stay and the
        // third and later go, leaving three in all; with `keep` 0 the new file still stays.
        if (recording != file && ++newer >= keep) {
            removeQuietly(recording.string());
        }
    }
    return file;
}

std::tm localTimeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace frondel
