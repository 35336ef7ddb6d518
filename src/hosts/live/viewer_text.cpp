/*
 * Builds the texts of a watched replay from times in virtual nanoseconds and from shares of work
 * done. Nothing is kept between calls: clockText writes each time, seekReadout joins two of them,
 * and both progress lines share percent, so they round alike.
 */
#include "hosts/live/viewer_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "hosts/live/help.h"

namespace frondel::live {

namespace {

constexpr std::int64_t second_ns = 1'000'000'000;

std::string twoDigits(std::int64_t number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

// Whole percent, never 100 before the work is done.
std::string percent(double done) {
    // Anything from 0.99 up shows as 99%, a finished 1 included, and anything below 0 as 0%.
    return std::to_string(static_cast<int>(std::floor(std::clamp(done, 0.0, 0.99) * 100))) + "%";
}

}  // namespace

std::vector<std::string> viewerHelp(bool screenshotKey) {
    // The key rows are padded with blanks to one width, that of the F1 row below, with the second
    // column starting at the same place in each.
    std::vector<std::string> lines{
        "WATCHING A REPLAY",           "",
        "Esc, q       stop          ", "Space, Pause pause         ",
        "Left, Right  seek 10 s     ", "Home, End    start, end    ",
        "F held       fast forward  ",
    };
    for (std::string& line : hostKeysHelp(screenshotKey)) {
        lines.push_back(std::move(line));
    }
    lines.emplace_back("F2           hall of fame  ");
    lines.emplace_back("F1           back to replay");
    return lines;
}

std::string clockText(std::int64_t virtual_ns) {
    // A negative time counts as 0, which also keeps twoDigits to numbers from 0 to 59. Part
    // seconds are cut off: 190.9 s gives 3 minutes and "10", so "3:10".
    const std::int64_t seconds = std::max<std::int64_t>(virtual_ns, 0) / second_ns;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 % 60;
    const std::string rest = twoDigits(seconds % 60);
    if (hours == 0) {
        return std::to_string(minutes) + ":" + rest;
    }
    return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + rest;
}

std::string seekReadout(std::int64_t at_ns, std::int64_t end_ns) {
    return clockText(at_ns) + " / " + clockText(end_ns);
}

std::string readingText(double done) {
    return "Reading the replay " + percent(done);
}

std::string seekingText(double done) {
    return "Seeking " + percent(done);
}

std::vector<std::string> endOfReplayPanel() {
    return {"End of replay", "", "Space to watch again", "Esc to leave"};
}

}  // namespace frondel::live
