// The games kept in the recordings folder: their names, their order, and only the newest kept.
#include "record/recordings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/replay_file.h"
#include "support/files.h"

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

TEST(Recordings, NamesSayWhenTheGameBegan) {
    EXPECT_EQ(recordingName(at(2026, 12, 22, 9, 2, 15), 1), "2026-12-22_09-02-15.replay");
    EXPECT_EQ(recordingName(at(2027, 1, 1, 0, 0, 0), 3), "2027-01-01_00-00-00_3.replay");
}

TEST(Recordings, NewestFirstBySecondThenByGameInTheSecond) {
    const testing::TempDir folder;
    for (const char* name : {"2026-12-22_09-02-15.replay", "2026-12-22_09-02-15_2.replay",
                             "2026-12-22_09-02-15_10.replay", "2026-12-21_23-59-59.replay",
                             "2027-01-01_00-00-00.replay"}) {
        testing::writeText(folder.file(name), "");
    }
    // Other files are no recordings: neither watched nor ever removed.
    for (const char* name : {"notes.txt", "2026-12-22_09-02-15.replay.bak", "my-best.replay",
                             "2026-12-22_09-02-1x.replay", "2026-12-22_09-02-15_x.replay"}) {
        testing::writeText(folder.file(name), "");
    }
    std::filesystem::create_directory(folder.path() / "2028-01-01_00-00-00.replay");
    EXPECT_EQ(
        namesIn(folder.path()),
        (std::vector<std::string>{"2027-01-01_00-00-00.replay", "2026-12-22_09-02-15_10.replay",
                                  "2026-12-22_09-02-15_2.replay", "2026-12-22_09-02-15.replay",
                                  "2026-12-21_23-59-59.replay"}));
    EXPECT_EQ(latestRecording(folder.path())->filename(), "2027-01-01_00-00-00.replay");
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
    EXPECT_EQ(again.filename(), "2026-12-22_10-03-00_2.replay");
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"2026-12-22_10-03-00_2.replay",
                                                         "2026-12-22_10-03-00.replay",
                                                         "2026-12-22_10-02-00.replay"}));
    const Replay kept = readReplayFile(again.string());
    EXPECT_EQ(kept.clock_ticks, record.clock_ticks);
    EXPECT_EQ(kept.items, record.items);
}

TEST(Recordings, AFolderThatCannotBeMadeIsAFileError) {
    const testing::TempDir home;
    testing::writeText(home.file("file"), "");
    EXPECT_THROW(saveRecording(home.path() / "file" / "replays", at(2026, 1, 1, 0, 0, 0), {}),
                 FileError);
}

}  // namespace
}  // namespace frondel
