// What the window and the page say while a replay is watched, written once for both: the
// viewer's keys at F1, where a seek landed, how far a long seek or the reading of the replay
// has come, and the panel at the replay's end.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace frondel::live {

// The help's lines while a replay is watched; the screenshot key's line only where that key
// saves a picture.
std::vector<std::string> viewerHelp(bool screenshotKey);

// A virtual time in whole seconds, as minutes and seconds ("3:10"), or hours, minutes and seconds
// from an hour on ("1:02:03").
std::string clockText(std::int64_t virtual_ns);

// Where a seek landed and how long the replay is: "0:42 / 3:10", shown this long.
std::string seekReadout(std::int64_t at_ns, std::int64_t end_ns);
inline constexpr std::chrono::seconds seekReadoutShown_s{1};

// The line over the picture while the replay is read to find its length, or while a seek runs,
// `done` of 1 of the way there.
std::string readingText(double done);
std::string seekingText(double done);

// Over the last picture once the replay has played to its end.
std::vector<std::string> endOfReplayPanel();

}  // namespace frondel::live
