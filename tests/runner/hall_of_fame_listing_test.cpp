// The hall of fame as the live hosts show it at F2: forty columns at most, each entry's replay
// offered, and a replay that cannot be read shown as damaged in its place.
#include "runner/hall_of_fame_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"

namespace frondel {
namespace {

// Writes a small hall of fame into a temporary directory and compares the text lines and replay
// paths that fameView makes of it. The table file gives the entries and names a replay for each,
// and those replays are read as well, so an entry can be sound while its replay is not. This
// constant is a replay that parses.
constexpr const char* unsteered = "frondel-replay 2\nclock 1\nkey 1 32\nend explosion 21560\n";

TEST(FameView, ShowsEachEntryWithItsReplayAndADamagedOneAsSuch) {
    const testing::TempDir directory;
    testing::writeText(directory.file("a.replay"), unsteered);
    // The clock here is not a number, and b.replay is never written: an unreadable replay and an
    // absent one must both be shown as damaged.
    testing::writeText(directory.file("c.replay"), "frondel-replay 2\nclock x\n");
    testing::writeText(directory.file("table"),
                       "frondel-hall-of-fame 1\n"
                       "123456789 12 2026-12-25T07:40:12 a.replay ABCDEFGHIJKL\n"
                       "2335 3 2027-01-02T23:59:59 b.replay\n"
                       "0 1 2026-03-04T05:06:07 c.replay jb\n");
    const FameView view = fameView(directory.path());
    // The date is cut to month and day, 2026-12-25T07:40:12 to 12-25, and padded to the width of
    // "damaged". An entry without a name gets a hyphen. The full row comes to 38 columns.
    const std::vector<std::string> lines{
        "HALL OF FAME",
        "",
        " #    Score Wave Name         Date   ",
        " 1 123456789   12 ABCDEFGHIJKL 12-25  ",
        " 2     2335    3 -            damaged",
        " 3        0    1 jb           damaged",
        "",
        "F2: back to play",
    };
    EXPECT_EQ(view.lines, lines);
    EXPECT_EQ(view.firstEntry, 3U);
    EXPECT_EQ(view.replays,
              (std::vector<std::string>{directory.file("a.replay"), directory.file("b.replay"),
                                        directory.file("c.replay")}));
    for (const std::string& line : view.lines) {
        EXPECT_LE(line.size(), 40U) << line;
    }
}

TEST(FameView, SaysWhenThereIsNoGameOrNoTableToRead) {
    const testing::TempDir directory;
    // The directory has no table at all, which counts as an empty hall of fame and not as an
    // error.
    EXPECT_EQ(fameView(directory.path()).lines,
              (std::vector<std::string>{"HALL OF FAME", "", "No game in it yet: a game that makes",
                                        "the ten best enters", "", "F2: back to play"}));
    testing::writeText(directory.file("table"), "not a table\n");
    const FameView unread = fameView(directory.path());
    EXPECT_EQ(unread.lines,
              (std::vector<std::string>{"HALL OF FAME", "", "The table cannot be read:",
                                        "see frondel --hall-of-fame", "", "F2: back to play"}));
    EXPECT_TRUE(unread.replays.empty());
}

}  // namespace
}  // namespace frondel
