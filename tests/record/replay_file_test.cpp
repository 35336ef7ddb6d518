// The replay file: what is accepted, what is refused with which message, and round trips.
#include "record/replay_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/files.h"

namespace frondel {
namespace {

// Checks that replay text turns into a Replay and back without loss, and that bad text or a bad
// file is turned down with an exact message. Text held in a string goes through parseReplay, which
// throws ReplayError; a table pairs bad texts with the messages they must give. formatReplay makes
// the text again, and cutting off its end shows that a shortened file cannot pass for the full
// one. The last tests go through real files in a temporary directory, where trouble with the file
// itself arrives as FileError.
TEST(ReplayFile, ReadsEveryItemKindWithCommentsAndBlankLines) {
    // The text mixes what the format tolerates: comments on their own lines and after an item,
    // empty lines, a tab at the end of a line, and one CR LF among plain line feeds.
    const Replay replay = parseReplay(
        "# a game\nfrondel-replay 2\n\nclock 1573039  # late\r\n"
        "key 1 32\nkey 1 255\nscan 7 0\t\nbreak 7\nkey 9 111\nbreak 9 5000\nclosed 123456789\n"
        "end closed 190000\n\n# that was all\n",
        "game.txt");
    EXPECT_EQ(replay.clock_ticks, 1573039U);
    // Items keep the order of the text, and several may share a poll, as the two keys at poll 1
    // do. A break has no value, so its third field stays 0 and its optional time goes into the
    // fourth: "break 9 5000" becomes poll 9, value 0, time 5000. The clock, closed and end lines
    // are not items and land in fields of their own.
    const std::vector<InputItem> expected = {
        {1, InputItem::Kind::key, 32},  {1, InputItem::Kind::key, 255},
        {7, InputItem::Kind::scan, 0},  {7, InputItem::Kind::ctrlBreak, 0},
        {9, InputItem::Kind::key, 111}, {9, InputItem::Kind::ctrlBreak, 0, 5000}};
    EXPECT_EQ(replay.items, expected);
    EXPECT_EQ(replay.closedAt_ns, 123456789);
    EXPECT_EQ(replay.ending, (RecordedEnd{EndReason::closed, 190000}));
}

// What some editors add: a byte order mark at the start, CR LF line ends, no last line end.
TEST(ReplayFile, ReadsAByteOrderMarkAndCarriageReturnsBeforeLineFeeds) {
    // The literal is split after the byte order mark because a hex escape takes in all the hex
    // digits that follow: joined up, "\xBFf" would swallow the f of "frondel". The carriage return
    // after "# " is accepted too, since it stands right before its line feed even though a comment
    // comes first.
    const Replay replay = parseReplay(
        "\xEF\xBB\xBF"
        "frondel-replay 1\r\nclock 3 # \r\nkey 2 32",
        "r");
    EXPECT_EQ(replay.clock_ticks, 3U);
    const std::vector<InputItem> expected = {{2, InputItem::Kind::key, 32}};
    EXPECT_EQ(replay.items, expected);
}

TEST(ReplayFile, ReadsTheSmallestReplay) {
    // A header and a clock line are all that version 1 requires. 0 is the lowest clock reading,
    // and the last line needs no line feed.
    const Replay replay = parseReplay("frondel-replay 1\nclock 0", "r");
    EXPECT_EQ(replay.clock_ticks, 0U);
    EXPECT_TRUE(replay.items.empty());
    EXPECT_FALSE(replay.closedAt_ns);
    EXPECT_FALSE(replay.ending) << "version 1 has no end item";
}

// One row of the table below. The message is the complete text of the exception, file name and
// line included, so rewording a message in the parser means changing its rows here.
struct BadReplay {
    const char* text;
    const char* message;
};

class ReplayFileRefuses : public ::testing::TestWithParam<BadReplay> {};

// Runs once for each row. FAIL leaves the test when parseReplay returns normally, and an exception
// other than ReplayError is not caught here, so it fails the row as well.
TEST_P(ReplayFileRefuses, WithTheFileTheLineAndTheReason) {
    try {
        parseReplay(GetParam().text, "game.txt");
        FAIL() << "accepted";
    } catch (const ReplayError& error) {
        // Compares the characters; EXPECT_EQ on two char pointers would compare their addresses.
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayFileRefuses,
    ::testing::Values(
        BadReplay{"clock 5\n", "game.txt:1: expected 'frondel-replay 2': not a FRONDEL replay"},
        BadReplay{"# only a comment\n\n",
                  "game.txt: no 'frondel-replay 2' line: not a FRONDEL replay"},
        BadReplay{"frondel-replay 3\nclock 0\n",
                  "game.txt:1: unsupported replay version '3' (this program reads 1 and 2)"},
        BadReplay{"frondel-replay\n",
                  "game.txt:1: unsupported replay version none (this program reads 1 and 2)"},
        BadReplay{"frondel-replay 1 clock 5\n",
                  "game.txt:1: the header is 'frondel-replay 2' alone on its line"},
        // The end item is the last of a version 2 file, so a file cut short has lost it, or part
        // of it.
        BadReplay{"frondel-replay 2\nclock 0\nkey 5000 10\n",
                  "game.txt: no end item, the last of the file: it is cut short"},
        BadReplay{"frondel-replay 2\nclock 0\nkey 5000 10\nend\n",
                  "game.txt:4: end takes how the run ended and the number of polls it made"},
        BadReplay{"frondel-replay 2\nclock 0\nkey 5000 10\nend clo",
                  "game.txt:4: end takes how the run ended and the number of polls it made"},
        BadReplay{"frondel-replay 2\nclock 0\nend clo 5000\n",
                  "game.txt:3: 'clo' is not how a run ends (explosion, quit, break, closed, limit "
                  "or error)"},
        BadReplay{"frondel-replay 2\nclock 0\nend quit 2000000001\n",
                  "game.txt:3: '2000000001' is not a number of polls (0 to 2000000000)"},
        BadReplay{"frondel-replay 2\nclock 0\nend quit 50\nkey 51 32\n",
                  "game.txt:4: an item after the end item (line 3), which is the last"},
        BadReplay{"frondel-replay 2\nclock 0\nend quit 50\n# fine\nend quit 50\n",
                  "game.txt:5: an item after the end item (line 3), which is the last"},
        BadReplay{"frondel-replay 1\nclock 0\nend quit 50\n",
                  "game.txt:3: unknown item 'end' (expected clock, key, scan, break or closed)"},
        BadReplay{"frondel-replay 2\nclock 0\nkeys 1 32\n",
                  "game.txt:3: unknown item 'keys' (expected clock, key, scan, break, closed or "
                  "end)"},
        BadReplay{"frondel-replay 1\n", "game.txt: no clock line"},
        BadReplay{"frondel-replay 1\nkey 1 32\n", "game.txt: no clock line"},
        BadReplay{"frondel-replay 1\nclock 1\nclock 2\n",
                  "game.txt:3: a second clock line (the first is line 2)"},
        BadReplay{"frondel-replay 1\nclock 1573040\n",
                  "game.txt:2: '1573040' is not a clock reading (0 to 1573039)"},
        BadReplay{"frondel-replay 1\nclock -1\n",
                  "game.txt:2: '-1' is not a clock reading (0 to 1573039)"},
        BadReplay{"frondel-replay 1\nclock 1\nkey 0 32\n",
                  "game.txt:3: '0' is not a poll number (1 to 1000000000)"},
        BadReplay{"frondel-replay 1\nclock 1\nkey 1 0\n",
                  "game.txt:3: '0' is not a character code (1 to 255)"},
        // With both bad, the poll is read first, whatever order the compiler would pick.
        BadReplay{"frondel-replay 1\nclock 1\nkey 0 0\n",
                  "game.txt:3: '0' is not a poll number (1 to 1000000000)"},
        BadReplay{"frondel-replay 1\nclock 1\nkey 9 32\nscan 8 999\n",
                  "game.txt:4: poll 8 comes after poll 9: polls must not go backwards"},
        BadReplay{"frondel-replay 1\nclock 1\nbreak 0 -4\n",
                  "game.txt:3: '0' is not a poll number (1 to 1000000000)"},
        BadReplay{"frondel-replay 1\nclock 1\nkey 1 256\n",
                  "game.txt:3: '256' is not a character code (1 to 255)"},
        BadReplay{"frondel-replay 1\nclock 1\nscan 1 999999999999999999999\n",
                  "game.txt:3: '999999999999999999999' is not a scan code (0 to 255)"},
        BadReplay{"frondel-replay 1\nclock 1\nkey 1 +3\n",
                  "game.txt:3: '+3' is not a character code (1 to 255)"},
        BadReplay{"frondel-replay 1\nclock 1\nkey 1 1.5\n",
                  "game.txt:3: '1.5' is not a character code (1 to 255)"},
        BadReplay{"frondel-replay 1\nclock 1\nkey 1\n",
                  "game.txt:3: key takes a poll and a character code"},
        BadReplay{"frondel-replay 1\nclock 1\nscan 1 2 3\n",
                  "game.txt:3: scan takes a poll and a scan code"},
        BadReplay{"frondel-replay 1\nclock 1\nbreak\n",
                  "game.txt:3: break takes a poll, or a poll and a virtual time"},
        BadReplay{"frondel-replay 1\nclock 1\nbreak 3 4 5\n",
                  "game.txt:3: break takes a poll, or a poll and a virtual time"},
        BadReplay{"frondel-replay 1\nclock 1\nbreak 3 -4\n",
                  "game.txt:3: '-4' is not a virtual time (0 to 700000000000000)"},
        BadReplay{"frondel-replay 1\nclock\n", "game.txt:2: clock takes a clock reading"},
        BadReplay{"frondel-replay 1\nclock 1\nkey 9 32\nbreak 8\n",
                  "game.txt:4: poll 8 comes after poll 9: polls must not go backwards"},
        BadReplay{"frondel-replay 1\nclock 1\nclosed 5\nclosed 6\n",
                  "game.txt:4: a second closed line"},
        BadReplay{"frondel-replay 1\nclock 1\nclosed 700000000000001\n",
                  "game.txt:3: '700000000000001' is not a virtual time (0 to 700000000000000)"},
        BadReplay{"frondel-replay 1\nclock 1\nkey 1000000001 32\n",
                  "game.txt:3: '1000000001' is not a poll number (1 to 1000000000)"},
        BadReplay{"frondel-replay 1\nclock 1\nbreak 5 1000000000000000000\n",
                  "game.txt:3: '1000000000000000000' is not a virtual time (0 to "
                  "700000000000000)"},
        BadReplay{"frondel-replay 1\rclock 1\r",
                  "game.txt:1: a carriage return inside a line (one may stand only before the "
                  "line feed)"},
        BadReplay{"frondel-replay 1\nclock 1\r\r\n",
                  "game.txt:2: a carriage return inside a line (one may stand only before the "
                  "line feed)"},
        // A carriage return ends no line on its own: not at the end of the file, not in a comment.
        BadReplay{"frondel-replay 1\nclock 1\r",
                  "game.txt:2: a carriage return inside a line (one may stand only before the "
                  "line feed)"},
        BadReplay{"frondel-replay 1\nclock 1 # old\rnew\n",
                  "game.txt:2: a carriage return inside a line (one may stand only before the "
                  "line feed)"},
        BadReplay{"frondel-replay 1\nclock\r1\n",
                  "game.txt:2: a carriage return inside a line (one may stand only before the "
                  "line feed)"},
        BadReplay{"\n\xEF\xBB\xBF"
                  "frondel-replay 1\nclock 1\n",
                  "game.txt:2: expected 'frondel-replay 2': not a FRONDEL replay"},
        BadReplay{"frondel-replay 1\nclock 1\nkeys 1 32\n",
                  "game.txt:3: unknown item 'keys' (expected clock, key, scan, break or closed)"},
        BadReplay{"frondel-replay 1\nclock 1\n\x01\xff\n",
                  "game.txt:3: unknown item '\?\?' (expected clock, key, scan, break or closed)"}));

TEST(ReplayFile, WritesWhatItReads) {
    Replay replay;
    replay.clock_ticks = 777;
    // Items are added in the order of their polls, as the parser demands when the text is read
    // back. Equal polls are allowed: the scan and the key at poll 40 come out in the order they
    // were added.
    replay.addKey(1, 32);
    replay.addScan(40, 75);
    replay.addKey(40, 255);
    replay.addBreak(99);
    // A break with a time is written with a third word, "break 120 80000000", while the one at
    // poll 99 has only its poll. Both forms must survive the round trip.
    replay.addBreak(120, 80'000'000);
    // Nine seconds in nanoseconds is more than 32 bits hold (4294967295 at most), so a narrower
    // type anywhere on the way would change the number.
    replay.closedAt_ns = 9'000'000'000;
    replay.ending = RecordedEnd{EndReason::closed, 13'000'000};
    const std::string text = formatReplay(replay);
    // The closed line follows the items and the end item comes last, whatever order the fields
    // were set in. The parser refuses an item after the end, so this order is part of the format.
    EXPECT_EQ(text,
              "frondel-replay 2\nclock 777\nkey 1 32\nscan 40 75\nkey 40 255\nbreak 99\n"
              "break 120 80000000\nclosed 9000000000\nend closed 13000000\n");
    const Replay back = parseReplay(text, "r");
    EXPECT_EQ(back.clock_ticks, replay.clock_ticks);
    EXPECT_EQ(back.items, replay.items);
    EXPECT_EQ(back.closedAt_ns, replay.closedAt_ns);
    EXPECT_EQ(back.ending, replay.ending);
}

// A record whose end is not known is written without an end item, as version 1.
TEST(ReplayFile, WritesARecordWithoutItsEndAsVersion1) {
    // The ending is left unset, which alone makes formatReplay choose the version 1 header; the
    // clock keeps its default and is still written, as "clock 0".
    Replay replay;
    replay.addKey(1, 32);
    EXPECT_EQ(formatReplay(replay), "frondel-replay 1\nclock 0\nkey 1 32\n");
}

// Cut anywhere in its last two lines (but for the last line feed), a written replay is refused, or
// says another end, which its playback then does not reach.
TEST(ReplayFile, AWrittenReplayCutShortIsRefusedOrEndsOtherwise) {
    Replay replay;
    // The values here are spelled out again in the literal that measures the last two lines, so
    // change them together.
    replay.addKey(5000, 10);
    replay.closedAt_ns = 5'000'000;
    replay.ending = RecordedEnd{EndReason::closed, 5001};
    const std::string text = formatReplay(replay);
    // 15 characters for the closed line and 16 for the end line, line feeds included: 31 in all.
    const std::size_t lastTwoLines = std::string("closed 5000000\nend closed 5001\n").size();
    // Starts at 2 because a cut of 1 takes only the last line feed and leaves the same replay. A
    // cut of 2 leaves "end closed 500", a well-formed item with another number of polls; a cut of
    // 5 leaves no number at all; a cut of 31 takes both lines and leaves no end item.
    for (std::size_t cut = 2; cut <= lastTwoLines; ++cut) {
        const std::string shorter = text.substr(0, text.size() - cut);
        // Adds the shortened text to a failure's message, as the loop would not otherwise tell
        // which cut went wrong.
        SCOPED_TRACE(shorter);
        try {
            const Replay back = parseReplay(shorter, "r");
            // Reached only if the shortened text parses. The ending is the one field that must
            // differ; the items may well be the same.
            EXPECT_NE(back.ending, replay.ending);
        } catch (const ReplayError&) {
            SUCCEED();
        }
    }
}

// Googletest builds a new fixture for each test, so each one starts with a directory of its own
// and the tests can reuse file names.
class ReplayFileOnDisk : public ::testing::Test {
  protected:
    // Gives the full name only and creates nothing: the tests also ask for names that must not
    // exist yet.
    std::string path(const char* name) const { return directory_.file(name); }

    // Turns a refusal into its message so that a test can compare it in one line. A file that is
    // read without complaint gives "accepted", which matches no expected message and so fails the
    // comparison. Exceptions other than FileError pass through and fail the test.
    static std::string readError(const std::string& path) {
        try {
            readReplayFile(path);
        } catch (const FileError& error) {
            return error.what();
        }
        return "accepted";
    }

    // Inside this namespace, testing:: finds the project's own helpers, where TempDir is a type;
    // googletest's names therefore need the leading :: used above.
    testing::TempDir directory_;
};

TEST_F(ReplayFileOnDisk, WritesAtomicallyAndReadsBack) {
    Replay replay;
    replay.clock_ticks = 5;
    replay.addKey(3, 111);
    // The first write creates the file and the second finds it there, so both ways of putting it
    // in place are run.
    writeReplayFile(path("game.txt"), replay);
    writeReplayFile(path("game.txt"), replay);  // replaces the file in place
    EXPECT_EQ(readReplayFile(path("game.txt")).items, replay.items);
    // Only the replay is left in the directory: no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.path()), {}), 1);
}

TEST_F(ReplayFileOnDisk, RefusesFilesThatAreNoReplay) {
    const std::string missing = path("missing.txt");
    // The reason after the colon is the system's own text for a missing file, not one of the
    // program's.
    EXPECT_EQ(readError(missing), "cannot read " + missing + ": No such file or directory");
    EXPECT_EQ(readError(directory_.path().string()),
              "cannot read " + directory_.path().string() + ": it is a directory");
    // The temporary stream creates the file and closes it at the end of the statement, so it
    // exists with no bytes when it is read.
    std::ofstream(path("empty.txt")).flush();
    EXPECT_EQ(readError(path("empty.txt")),
              "cannot read " + path("empty.txt") + ": the file is empty");
    // Grows the same file to one byte over the limit without writing its contents here. The size
    // alone must be reason enough to refuse it.
    std::filesystem::resize_file(path("empty.txt"), maxReplayBytes + 1);
    EXPECT_EQ(readError(path("empty.txt")),
              "cannot read " + path("empty.txt") + ": larger than 16 MiB, too large for a replay");
}

TEST_F(ReplayFileOnDisk, RefusesToWriteIntoAMissingDirectoryOrOverADirectory) {
    const std::string nowhere = path("no/such/dir/game.txt");
    // Both the check made beforehand and the write itself must refuse, since the write cannot
    // count on the check having been made.
    EXPECT_THROW(checkWritable(nowhere), FileError);
    EXPECT_THROW(writeReplayFile(nowhere, Replay{}), FileError);
    try {
        checkWritable(directory_.path().string());
        FAIL() << "accepted";
    } catch (const FileError& error) {
        EXPECT_EQ(error.what(),
                  "cannot write " + directory_.path().string() + ": it is a directory");
    }
    // A possible target passes without an exception, and the check must leave no file behind: an
    // empty one would later be refused as a replay.
    checkWritable(path("game.txt"));
    EXPECT_FALSE(std::filesystem::exists(path("game.txt")));
}

}  // namespace
}  // namespace frondel
