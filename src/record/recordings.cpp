#include "record/recordings.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string_view>
#include <tuple>

#include "files/folders.h"
#include "record/replay_file.h"

namespace frondel {

namespace {

constexpr std::string_view extension = ".replay";
// "2026-12-22_09-02-15": the date and time, which sort as the names do.
constexpr std::size_t stampLength = 19;

std::string padded(int number, std::size_t width) {
    const std::string digits = std::to_string(number);
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

bool isDigits(std::string_view text) {
    // std::ranges' algorithms are missing from the browser build's library.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The stamp and the number in a second of a recording's name, or nothing for another file.
std::optional<std::tuple<std::string, int>> nameParts(const std::string& name) {
    const std::string_view view = name;
    if (view.size() < stampLength + extension.size() || !view.ends_with(extension)) {
        return std::nullopt;
    }
    const std::string_view stamp = view.substr(0, stampLength);
    constexpr std::string_view shape = "dddd-dd-dd_dd-dd-dd";
    for (std::size_t i = 0; i < stampLength; ++i) {
        const bool fits = shape[i] == 'd' ? isDigits(stamp.substr(i, 1)) : stamp[i] == shape[i];
        if (!fits) {
            return std::nullopt;
        }
    }
    std::string_view rest = view.substr(stampLength, view.size() - stampLength - extension.size());
    int nth = 1;
    if (!rest.empty()) {
        if (rest.front() != '_' || !isDigits(rest.substr(1)) || rest.size() > 6) {
            return std::nullopt;
        }
        std::from_chars(rest.data() + 1, rest.data() + rest.size(), nth);
    }
    return std::tuple{std::string(stamp), nth};
}

}  // namespace

std::filesystem::path recordingsFolder() {
    return stateFolder() / "replays";
}

std::string recordingName(const std::tm& began, int nth) {
    std::string name = padded(began.tm_year + 1900, 4) + "-" + padded(began.tm_mon + 1, 2) + "-" +
                       padded(began.tm_mday, 2) + "_" + padded(began.tm_hour, 2) + "-" +
                       padded(began.tm_min, 2) + "-" + padded(began.tm_sec, 2);
    if (nth > 1) {
        name += "_" + std::to_string(nth);
    }
    return name + std::string(extension);
}

std::vector<std::filesystem::path> recordingsNewestFirst(const std::filesystem::path& folder) {
    std::vector<std::pair<std::tuple<std::string, int>, std::filesystem::path>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto parts = nameParts(entry.path().filename().string());
        if (parts && entry.is_regular_file(error)) {
            found.emplace_back(*parts, entry.path());
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::filesystem::path> paths;
    paths.reserve(found.size());
    for (auto& item : found) {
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
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw FileError("cannot make the folder " + folder.string() + ": " + error.message());
    }
    int nth = 1;
    std::filesystem::path file = folder / recordingName(began, nth);
    while (std::filesystem::exists(file, error)) {
        file = folder / recordingName(began, ++nth);
    }
    writeReplayFile(file.string(), record);
    const std::vector<std::filesystem::path> recordings = recordingsNewestFirst(folder);
    for (std::size_t i = keep; i < recordings.size(); ++i) {
        std::filesystem::remove(recordings[i], error);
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
