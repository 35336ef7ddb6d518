// The hall of fame: a game enters at its rank only when its replay proves it, the replay of the
// game it pushes out goes, the recordings never prune it, and a table that cannot be understood
// is left as it is.
#include "runner/hall_of_fame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "record/recordings.h"
#include "record/replay_file.h"
#include "support/files.h"

namespace frondel {
namespace {

// Nobody steers: the first bomb explodes at wave 1 with no score.
constexpr const char* unsteered = "frondel-replay 2\nclock 1\nkey 1 32\nend explosion 21560\n";

// The steered game of tests/replays/two_waves.replay, played on past its "i" until a bomb falls:
// 2335 points at wave 3.
Replay steeredGame() {
    std::string text = testing::readText(
        (std::filesystem::path(FRONDEL_SOURCE) / "tests/replays/two_waves.replay").string());
    // If the recording no longer held this key line, rfind would give npos and erase would throw
    // std::out_of_range, so a changed recording stops the tests here instead of playing another
    // game.
    text.erase(text.rfind("key 185498 105\n"));  // and its end item after it
    // The end item must give the very poll of the explosion: a game whose end item names another
    // poll is refused, as the endTooEarly case below shows.
    return parseReplay(text + "end explosion 194426\n", "steered");
}

// A fixed start time, so dates and file names can be compared as text: an entry dated
// 2026-12-25T07:40:12 and a replay called 2026-12-25_07-40-12.replay. Two games entered with it
// want the same file name, which the tests use to reach the "_2" suffix.
std::tm christmasMorning() {
    std::tm began{};
    began.tm_year = 2026 - 1900;
    // Months count from 0 in std::tm, so 11 is December.
    began.tm_mon = 11;
    began.tm_mday = 25;
    began.tm_hour = 7;
    began.tm_min = 40;
    began.tm_sec = 12;
    return began;
}

// Every line gets its line feed, the last one too, as the table requires. An empty string in the
// list becomes a blank line, which the blankLine case needs.
std::string tableOf(const std::vector<std::string>& lines) {
    std::string text = "frondel-hall-of-fame 1\n";
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Ten hand-made entries, 9000 down to 500, each naming a replay file that lies there.
std::vector<std::string> fullTable(const std::filesystem::path& folder) {
    // Only the replay files are written here; the caller writes the table from the returned lines,
    // after changing them if it wants to.
    std::vector<std::string> lines;
    for (const char* score :
         {"9000", "8000", "7000", "6000", "5000", "4000", "3000", "2000", "1000", "500"}) {
        const std::string replay = std::string("s") + score + ".replay";
        // All ten files hold the same game without score, whatever their entry claims. Games still
        // enter such a table, so only the new game has to be proved by its replay.
        testing::writeText((folder / replay).string(), unsteered);
        lines.push_back(std::string(score) + " 9 2026-01-01T00:00:00 " + replay);
    }
    return lines;
}

TEST(HallOfFame, AProvedGameEntersAtItsRankAndPushesOutTheLowest) {
    const testing::TempDir directory;
    const std::filesystem::path& folder = directory.path();
    std::vector<std::string> lines = fullTable(folder);
    testing::writeText((folder / "table").string(), tableOf(lines));
    // 2335 falls between 3000 at rank 7 and 2000 at rank 8, so it takes rank 8, counted from 1.
    EXPECT_EQ(enterHallOfFame(folder, steeredGame(), 2335, 3, christmasMorning(), "AB"), 8U);
    // Rank 8 is index 7, before the line of 2000. Dropping the last line then brings the expected
    // table back to ten entries, without the 500.
    lines.insert(lines.begin() + 7, "2335 3 2026-12-25T07:40:12 2026-12-25_07-40-12.replay AB");
    lines.pop_back();
    EXPECT_EQ(testing::readText((folder / "table").string()), tableOf(lines));
    // The replay goes with its entry, but the 1000, now last of the ten, keeps its own.
    EXPECT_FALSE(std::filesystem::exists(folder / "s500.replay"));
    EXPECT_TRUE(std::filesystem::exists(folder / "s1000.replay"));
    EXPECT_EQ(testing::readText((folder / "2026-12-25_07-40-12.replay").string()),
              formatReplay(steeredGame()));
}

// The lowest entry's replay is missing under the very name the new game's would take.
TEST(HallOfFame, ANameAnEntryHoldsIsNotTakenWhenItsReplayIsMissing) {
    const testing::TempDir directory;
    const std::filesystem::path& folder = directory.path();
    std::vector<std::string> lines = fullTable(folder);
    // fullTable wrote s500.replay for this entry, so the name it now holds has no file behind it,
    // and a look at the folder alone would find that name free.
    lines.back() = "500 9 2026-01-01T00:00:00 2026-12-25_07-40-12.replay";
    testing::writeText((folder / "table").string(), tableOf(lines));
    EXPECT_EQ(enterHallOfFame(folder, steeredGame(), 2335, 3, christmasMorning()), 8U);
    // The entry of 500 is the one pushed out, and its replay is removed with it. Had the new game
    // taken the same name, that removal could have hit the replay just saved.
    EXPECT_EQ(readHallOfFame(folder)[7].replay, "2026-12-25_07-40-12_2.replay");
    EXPECT_TRUE(std::filesystem::exists(folder / "2026-12-25_07-40-12_2.replay"));
}

TEST(HallOfFame, AGameTiesBelowTheFirstAndOneBelowTheTenIsNotEntered) {
    const testing::TempDir directory;
    const std::filesystem::path& folder = directory.path();
    const Replay game = steeredGame();
    // The folder is empty at first: a missing table counts as one without entries, unlike an empty
    // file, which is refused below.
    EXPECT_EQ(enterHallOfFame(folder, game, 2335, 3, christmasMorning()), 1U);
    // An equal score goes below the one already there, and the same start time makes the second
    // replay take the suffix "_2".
    EXPECT_EQ(enterHallOfFame(folder, game, 2335, 3, christmasMorning(), "late"), 2U);
    EXPECT_EQ(testing::readText((folder / "table").string()),
              tableOf({"2335 3 2026-12-25T07:40:12 2026-12-25_07-40-12.replay",
                       "2335 3 2026-12-25T07:40:12 2026-12-25_07-40-12_2.replay late"}));

    const testing::TempDir full;
    const std::string table = tableOf(fullTable(full.path()));
    testing::writeText((full.path() / "table").string(), table);
    // The claim of 0 at wave 1 is true for this replay, so it is the rank that keeps the game out:
    // no exception, just no rank, and neither table nor folder changes.
    EXPECT_EQ(
        enterHallOfFame(full.path(), parseReplay(unsteered, "unsteered"), 0, 1, christmasMorning()),
        std::nullopt);
    EXPECT_EQ(testing::readText((full.path() / "table").string()), table);
    EXPECT_FALSE(std::filesystem::exists(full.path() / "2026-12-25_07-40-12.replay"));
}

// A replay together with the score and wave claimed for it, and the whole message expected when
// the two do not agree.
struct Forged {
    const char* name;
    const char* replay;
    std::int64_t score;
    int wave;
    const char* message;
};

class ForgedGames : public ::testing::TestWithParam<Forged> {};

TEST_P(ForgedGames, AreRefusedAndNothingIsWritten) {
    const testing::TempDir directory;
    const Forged& forged = GetParam();
    // Caught by hand because EXPECT_THROW would check the type of the exception but not its
    // message.
    try {
        (void)enterHallOfFame(directory.path(), parseReplay(forged.replay, "forged"), forged.score,
                              forged.wave, christmasMorning());
        ADD_FAILURE() << "entered";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), forged.message);
    }
    // The proof has to come before any writing: not even a table with only its header may be left
    // behind.
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

// The first two cases claim one point or one wave too many for a replay that gives 0 at wave 1. In
// endTooEarly the bomb would explode at poll 21560, so a run stopped at 21000 reaches its limit
// first. The quit case claims the right score and wave but does not end by the explosion.
INSTANTIATE_TEST_SUITE_P(
    Table, ForgedGames,
    ::testing::Values(
        Forged{"higherScore", unsteered, 1, 1,
               "the game is not entered in the hall of fame: its replay ends with score 0 at "
               "wave 1, not 1 at wave 1"},
        Forged{"laterWave", unsteered, 0, 2,
               "the game is not entered in the hall of fame: its replay ends with score 0 at "
               "wave 1, not 0 at wave 2"},
        Forged{"endTooEarly", "frondel-replay 2\nclock 1\nkey 1 32\nend explosion 21000\n", 0, 1,
               "the game is not entered in the hall of fame: its replay runs to 'end limit "
               "21000', not to its 'end explosion 21000'"},
        Forged{"quit", "frondel-replay 2\nclock 1\nkey 1 32\nkey 50 105\nend quit 50\n", 0, 1,
               "the game is not entered in the hall of fame: its replay does not end by the "
               "explosion"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HallOfFame, ATopTenGameIsKeptPastAHundredNewerRecordings) {
    const testing::TempDir directory;
    // Both folders must lie in the temporary directory before the first call that looks them up,
    // or the test would write into the user's own data.
    setenv("XDG_DATA_HOME", directory.file("data").c_str(), 1);
    setenv("XDG_STATE_HOME", directory.file("state").c_str(), 1);
    const Replay game = steeredGame();
    std::string problem;
    EXPECT_EQ(enterFromGameOver(game, 2335, 3, christmasMorning(), problem).line,
              "Hall of fame: rank 1 of 10");
    EXPECT_EQ(problem, "");
    const Replay newer = parseReplay(unsteered, "unsteered");
    // All 101 recordings carry the same start time as the game in the hall of fame. The counter
    // hides the outer game only inside this loop.
    for (int game = 0; game < 101; ++game) {
        (void)saveRecording(recordingsFolder(), christmasMorning(), newer);
    }
    const std::vector<FameEntry> entries = readHallOfFame(hallOfFameFolder());
    ASSERT_EQ(entries.size(), 1U);
    const Replay kept = readReplayFile((hallOfFameFolder() / entries[0].replay).string());
    EXPECT_EQ(formatReplay(kept), formatReplay(game));
    // An empty text means that the kept replay still proves its score and wave.
    EXPECT_EQ(disproof(kept, 2335, 3), "");
    // With nine places free even a score of 0 enters, below the 2335.
    EXPECT_EQ(enterFromGameOver(newer, 0, 1, christmasMorning(), problem).line,
              "Hall of fame: rank 2 of 10");
}

// The name typed at the game-over panel reaches the entry after it entered; an entry pushed out
// meanwhile stays out, and a name the table could not hold is refused with the table unchanged.
TEST(HallOfFame, TheNameTypedAfterTheGameEnteredIsTheEntrysName) {
    const testing::TempDir directory;
    const std::filesystem::path& folder = directory.path();
    // The replay's file name returned with the rank identifies the entry later on, when its rank
    // may have changed.
    const std::optional<FamePlace> place =
        placeInHallOfFame(folder, steeredGame(), 2335, 3, christmasMorning());
    ASSERT_TRUE(place);
    EXPECT_EQ(place->rank, 1U);
    EXPECT_EQ(place->replay, "2026-12-25_07-40-12.replay");
    // Uses every kind of character a name may have: letters, a digit, '.', '-' and '_'.
    nameInHallOfFame(folder, place->replay, "J.-B_2");
    const std::string named =
        tableOf({"2335 3 2026-12-25T07:40:12 2026-12-25_07-40-12.replay J.-B_2"});
    EXPECT_EQ(testing::readText((folder / "table").string()), named);
    // No entry has this replay, as after being pushed out: that is no error, and no entry gets the
    // name.
    nameInHallOfFame(folder, "gone.replay", "ZZ");
    EXPECT_EQ(testing::readText((folder / "table").string()), named);
    // In turn: no character at all, a blank, which would split the entry's fields, 13 letters
    // where 12 are allowed, and a character outside the permitted set.
    for (const char* refused : {"", "two words", "ABCDEFGHIJKLM", "a/b"}) {
        EXPECT_THROW(nameInHallOfFame(folder, place->replay, refused), FileError) << refused;
    }
    EXPECT_EQ(testing::readText((folder / "table").string()), named);
}

struct BadTable {
    const char* name;
    std::string text;
    const char* message;  // after "TABLE:"
};

class BadTables : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadTables, AreLeftAsTheyAreAndNoGameEnters) {
    const testing::TempDir directory;
    const std::string table = directory.file("table");
    testing::writeText(table, GetParam().text);
    try {
        (void)enterHallOfFame(directory.path(), steeredGame(), 2335, 3, christmasMorning());
        ADD_FAILURE() << "entered";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), table + ":" + GetParam().message +
                                                 "; it is left as it is (remove it to start "
                                                 "again)");
    }
    EXPECT_EQ(testing::readText(table), GetParam().text);
    // The table is still the only file in the folder, so no replay was saved before the table was
    // found to be bad.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A valid entry, so that the cases built on it are wrong only in what they add.
const std::string entry = "5 1 2026-01-01T00:00:00 a.replay";

INSTANTIATE_TEST_SUITE_P(
    Table, BadTables,
    ::testing::Values(
        BadTable{"empty", "", "0: an empty file, not a hall of fame"},
        BadTable{"otherHeader", "frondel-hall-of-fame 2\n",
                 "1: not a hall of fame: the first line is not 'frondel-hall-of-fame 1'"},
        BadTable{"cutShort", "frondel-hall-of-fame 1\n" + entry,
                 "2: the last line has no line end: the file is cut short"},
        BadTable{"crlf", "frondel-hall-of-fame 1\r\n",
                 "1: not a hall of fame: the first line is not 'frondel-hall-of-fame 1'"},
        BadTable{"twoBlanks", tableOf({"5  1 2026-01-01T00:00:00 a.replay"}),
                 "2: an entry is SCORE WAVE DATE REPLAY and a NAME if any, one blank apart"},
        BadTable{"signedScore", tableOf({"+5 1 2026-01-01T00:00:00 a.replay"}),
                 "2: the score is a whole number from 0 to 999999999999999"},
        BadTable{"waveZero", tableOf({"5 0 2026-01-01T00:00:00 a.replay"}),
                 "2: the wave is a whole number from 1 to 1000000"},
        BadTable{"dateWithBlank", tableOf({"5 1 2026-01-01_00:00:00 a.replay"}),
                 "2: the date is written 2026-12-25T07:40:12"},
        BadTable{"replayInAnotherFolder", tableOf({"5 1 2026-01-01T00:00:00 ../a.replay"}),
                 "2: the replay is a file name of letters, digits, '-', '.' and '_' ending in "
                 ".replay"},
        BadTable{"hiddenReplay", tableOf({"5 1 2026-01-01T00:00:00 .replay"}),
                 "2: the replay is a file name of letters, digits, '-', '.' and '_' ending in "
                 ".replay"},
        BadTable{"escapeInName", tableOf({entry + " \x1b[2J"}),
                 "2: the name is 1 to 12 letters, digits, '-', '.' and '_'"},
        BadTable{"longName", tableOf({entry + " ABCDEFGHIJKLM"}),
                 "2: the name is 1 to 12 letters, digits, '-', '.' and '_'"},
        BadTable{"rising", tableOf({entry, "6 1 2026-01-01T00:00:00 b.replay"}),
                 "3: a higher score below a lower one"},
        BadTable{"replayTwice", tableOf({entry, entry}), "3: a replay named twice"},
        BadTable{"eleven",
                 tableOf({"9 1 2026-01-01T00:00:00 0.replay", "9 1 2026-01-01T00:00:00 1.replay",
                          "9 1 2026-01-01T00:00:00 2.replay", "9 1 2026-01-01T00:00:00 3.replay",
                          "9 1 2026-01-01T00:00:00 4.replay", "9 1 2026-01-01T00:00:00 5.replay",
                          "9 1 2026-01-01T00:00:00 6.replay", "9 1 2026-01-01T00:00:00 7.replay",
                          "9 1 2026-01-01T00:00:00 8.replay", "9 1 2026-01-01T00:00:00 9.replay",
                          "9 1 2026-01-01T00:00:00 x.replay"}),
                 "12: more than 10 entries"},
        BadTable{"blankLine", tableOf({entry, ""}),
                 "3: an entry is SCORE WAVE DATE REPLAY and a NAME if any, one blank apart"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frondel
