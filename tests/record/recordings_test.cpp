// The games kept in the recordings folder: their names, their order, and only the newest kept.
#include "record/recordings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "record/replay_file.h"
#include "support/files.h"
#include "support/programs.h"

namespace frondel {
namespace {

std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::path& file : recordingsNewestFirst(folder)) {
        names.push_back(file.filename().string());
    }
    return names;
}

TEST(Recordings, NamesSayTheirPlaceAndWhenTheGameBegan) {
    EXPECT_EQ(recordingName(1, at(2026, 12, 22, 9, 2, 15), 1), "000001_2026-12-22_09-02-15.replay");
    EXPECT_EQ(recordingName(1234567, at(2027, 1, 1, 0, 0, 0), 3),
              "1234567_2027-01-01_00-00-00_3.replay");
}

TEST(Recordings, NewestFirstByPlaceThenBySecondThenByGameInTheSecond) {
    const testing::TempDir folder;
    for (const char* name :
         {"000002_2026-12-22_09-02-15.replay", "000002_2026-12-22_09-02-15_2.replay",
          "000002_2026-12-22_09-02-15_10.replay", "000010_2026-12-21_23-59-59.replay",
          "9_2026-12-21_23-59-59.replay", "2027-01-01_00-00-00.replay",
          "2026-12-22_09-02-15_2.replay"}) {
        testing::writeText(folder.file(name), "");
    }
    // Other files are no recordings: neither watched nor ever removed; nor is a link, wherever
    // it leads.
    for (const char* name :
         {"notes.txt", "000003_2026-12-22_09-02-15.replay.bak", "my-best.replay",
          "000003_2026-12-22_09-02-1x.replay", "000003_2026-12-22_09-02-15_x.replay",
          "_2026-12-22_09-02-15.replay", "0000000000000000003_2026-12-22_09-02-15.replay"}) {
        testing::writeText(folder.file(name), "");
    }
    std::filesystem::create_directory(folder.path() / "000099_2028-01-01_00-00-00.replay");
    std::filesystem::create_symlink(folder.file("notes.txt"),
                                    folder.path() / "000098_2028-01-01_00-00-00.replay");
    EXPECT_EQ(namesIn(folder.path()),
              (std::vector<std::string>{
                  "000010_2026-12-21_23-59-59.replay", "9_2026-12-21_23-59-59.replay",
                  "000002_2026-12-22_09-02-15_10.replay", "000002_2026-12-22_09-02-15_2.replay",
                  "000002_2026-12-22_09-02-15.replay", "2027-01-01_00-00-00.replay",
                  "2026-12-22_09-02-15_2.replay"}));
    EXPECT_EQ(latestRecording(folder.path())->filename(), "000010_2026-12-21_23-59-59.replay");
}

TEST(Recordings, NoneInAMissingOrEmptyFolder) {
    const testing::TempDir folder;
    EXPECT_FALSE(latestRecording(folder.path()));
    EXPECT_FALSE(latestRecording(folder.path() / "missing"));
}

TEST(Recordings, SavingKeepsTheNewestAndNeverReplacesAGameOfTheSameSecond) {
    const testing::TempDir home;
    const std::filesystem::path folder = home.path() / "state" / "frondel" / "replays";
    Replay record;
    record.clock_ticks = 77;
    record.addKey(3, 'p');
    for (int minute = 0; minute < 4; ++minute) {
        saveRecording(folder, at(2026, 12, 22, 10, minute, 0), record, 3);
    }
    const std::filesystem::path again =
        saveRecording(folder, at(2026, 12, 22, 10, 3, 0), record, 3);
    EXPECT_EQ(again.filename(), "000005_2026-12-22_10-03-00.replay");
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"000005_2026-12-22_10-03-00.replay",
                                                         "000004_2026-12-22_10-03-00.replay",
                                                         "000003_2026-12-22_10-02-00.replay"}));
    const Replay kept = readReplayFile(again.string());
    EXPECT_EQ(kept.clock_ticks, record.clock_ticks);
    EXPECT_EQ(kept.items, record.items);
}

// A clock set back years, or a game in a time zone west of the last one's: the game just ended is
// the newest all the same, and the one its save prunes is the one kept first.
TEST(Recordings, TheGameKeptLastIsTheNewestWhateverItsClockSaid) {
    const struct {
        const char* name;
        std::vector<std::string> before;
        std::tm began;
        std::vector<std::string> after;
    } cases[] = {
        {"the clock went back",
         {"000001_2031-05-01_12-00-00.replay", "000002_2031-05-01_13-00-00.replay"},
         at(2026, 12, 22, 10, 0, 0),
         {"000003_2026-12-22_10-00-00.replay", "000002_2031-05-01_13-00-00.replay"}},
        {"a game of an earlier version, far ahead",
         {"2031-05-01_12-00-00.replay"},
         at(2026, 12, 22, 10, 0, 0),
         {"000001_2026-12-22_10-00-00.replay", "2031-05-01_12-00-00.replay"}},
        // 18:00 in Tokyo, then 02:00 in Los Angeles an hour later.
        {"westwards",
         {"000007_2026-12-22_18-00-00.replay"},
         at(2026, 12, 22, 2, 0, 0),
         {"000008_2026-12-22_02-00-00.replay", "000007_2026-12-22_18-00-00.replay"}},
    };
    for (const auto& test : cases) {
        const testing::TempDir folder;
        for (const std::string& name : test.before) {
            testing::writeText(folder.file(name), "");
        }
        const std::filesystem::path saved = saveRecording(folder.path(), test.began, {}, 2);
        EXPECT_EQ(namesIn(folder.path()), test.after) << test.name;
        EXPECT_EQ(latestRecording(folder.path()), saved) << test.name;
    }
}

TEST(Recordings, TheGameJustEndedIsNeverPruned) {
    const testing::TempDir folder;
    const std::filesystem::path saved =
        saveRecording(folder.path(), at(2026, 1, 1, 0, 0, 0), {}, 0);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{saved.filename().string()});
}

// A link under the name the next game would take counts as taken, and nothing is written through
// it, whether it leads nowhere or to a file.
TEST(Recordings, ALinkInTheFolderIsNeverWrittenThrough) {
    const testing::TempDir home;
    const std::filesystem::path folder = home.path() / "replays";
    std::filesystem::create_directory(folder);
    const std::filesystem::path outside = home.path() / "outside.replay";
    const std::filesystem::path elsewhere = home.path() / "elsewhere.replay";
    testing::writeText(elsewhere.string(), "mine\n");
    for (const char* name : {"2026-12-22_10-00-00.replay", "000001_2026-12-22_10-00-00.replay"}) {
        std::filesystem::create_symlink(outside, folder / name);
    }
    std::filesystem::create_symlink(elsewhere, folder / "000001_2026-12-22_10-00-00_2.replay");
    const std::filesystem::path saved =
        saveRecording(folder, at(2026, 12, 22, 10, 0, 0), Replay{}, 1);
    EXPECT_EQ(saved.filename(), "000001_2026-12-22_10-00-00_3.replay");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside)));
    EXPECT_EQ(testing::readText(elsewhere.string()), "mine\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "000001_2026-12-22_10-00-00_2.replay"))
        << "a link is not pruned either";
}

// 2027-01-15 08:00:00 UTC, when both games of the tests below began.
constexpr const char* sameSecond = "1800000000";

std::vector<std::string> temporaryFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".frondel-")) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// A desktop's log-out ends two games begun in one second: the first has written its recording
// and not yet named it when the second keeps its own.
TEST(Recordings, TwoGamesEndingTogetherKeepTwoRecordings) {
    const testing::TempDir folder;
    testing::HeldProgram first({KEEP_TOOL, "recording", folder.path().string(), sameSecond});
    if (!first.held()) {
        GTEST_SKIP() << "strace cannot hold a program here: " << first.endedWith();
    }
    EXPECT_EQ(testing::runProgram({KEEP_TOOL, "recording", folder.path().string(), sameSecond}), 0);
    EXPECT_EQ(first.release(), 0);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{
                                          "000001_2027-01-15_08-00-00_2.replay",
                                          "000001_2027-01-15_08-00-00.replay",
                                      }));
}

// A game killed while its recording is written leaves its temporary file; the next game's save
// removes it, but not the one a game still writing holds, nor a link under such a name.
TEST(Recordings, TheTemporaryFileOfAKilledGameIsRemovedByTheNext) {
    const testing::TempDir folder;
    testing::HeldProgram killed({KEEP_TOOL, "recording", folder.path().string(), sameSecond});
    if (!killed.held()) {
        GTEST_SKIP() << "strace cannot hold a program here: " << killed.endedWith();
    }
    killed.killNow();
    const std::vector<std::string> left = temporaryFilesIn(folder.path());
    ASSERT_EQ(left.size(), 1U);
    testing::HeldProgram writing({KEEP_TOOL, "recording", folder.path().string(), sameSecond});
    ASSERT_TRUE(writing.held());
    std::vector<std::string> others = temporaryFilesIn(folder.path());
    std::erase(others, left.front());
    ASSERT_EQ(others.size(), 1U);
    std::filesystem::create_symlink("elsewhere", folder.path() / ".frondel-0123456789abcdef");

    saveRecording(folder.path(), at(2027, 1, 15, 8, 0, 0), {});
    // The held game's name is random, so either name may sort first.
    std::vector<std::string> after = temporaryFilesIn(folder.path());
    std::vector<std::string> kept{".frondel-0123456789abcdef", others.front()};
    std::sort(after.begin(), after.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(after, kept);
    EXPECT_EQ(writing.release(), 0);
    EXPECT_EQ(temporaryFilesIn(folder.path()),
              std::vector<std::string>{".frondel-0123456789abcdef"});
}

TEST(Recordings, AFolderThatCannotBeMadeIsAFileError) {
    const testing::TempDir home;
    testing::writeText(home.file("file"), "");
    EXPECT_THROW(saveRecording(home.path() / "file" / "replays", at(2026, 1, 1, 0, 0, 0), {}),
                 FileError);
}

}  // namespace
}  // namespace frondel
