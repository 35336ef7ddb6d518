// Output files on the disk: what an output path may lead to, what it leaves behind, and what
// happens when two games or another user stand in the way.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "files/atomic_file.h"
#include "support/files.h"

namespace frondel {
namespace {

namespace fs = std::filesystem;

// Writes output files in a fresh temporary folder, through writeFileAtomically or through an
// OutputFile, and checks the target, its links and permissions, and whatever else lies in the
// folder. An OutputFile claims its target when constructed, streams to the disk on write, and puts
// the result in place on commit; both ends report refusals as a FileError whose exact text is
// compared. The table runs one write between a setup and a check for each kind of path. The count
// here takes in hidden entries and links, so a leftover temporary file shows.
std::size_t filesIn(const fs::path& directory) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), {}));
}

// Follows links, so for a link these are the permissions of the file it leads to.
fs::perms permissions(const std::string& path) {
    return fs::status(path).permissions();
}

// One kind of output path: `before` sets the folder up, and `after` inspects it once the write is
// done. Both get the same folder, so they agree on names alone.
struct OutputPathCase {
    const char* name;
    // Makes what is there before the write; returns the path the output is given.
    std::function<std::string(const testing::TempDir&)> before;
    // Checks what is there after "new" was written.
    std::function<void(const testing::TempDir&)> after;
};

class OutputPath : public ::testing::TestWithParam<OutputPathCase> {};

TEST_P(OutputPath, IsWrittenWholeWhereItLeads) {
    const testing::TempDir directory;
    const std::string path = GetParam().before(directory);
    writeFileAtomically(path, "new");
    GetParam().after(directory);
    // Goes into subfolders too, since through a link the file may be written in a folder other
    // than the one the path names.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory.path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("."))
            << entry.path() << " is left behind";
    }
}

// The length includes the four bytes of ".txt", so `bytes` must be at least 4; less would wrap
// round to a huge count.
std::string longName(std::size_t bytes) {
    return std::string(bytes - 4, 'n') + ".txt";
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutputPath,
    ::testing::Values(
        OutputPathCase{"ALinkIsWrittenThrough",
                       [](const testing::TempDir& d) {
                           testing::writeText(d.file("real.txt"), "old");
                           // The link's text is relative and counts from the folder the link is
                           // in.
                           fs::create_symlink("real.txt", d.file("link.txt"));
                           return d.file("link.txt");
                       },
                       [](const testing::TempDir& d) {
                           // Putting a new file in place under the link's own name would have
                           // replaced the link and left "old" in real.txt.
                           EXPECT_TRUE(fs::is_symlink(d.file("link.txt")));
                           EXPECT_EQ(testing::readText(d.file("real.txt")), "new");
                       }},
        OutputPathCase{"AChainOfLinksIntoAnotherFolder",
                       [](const testing::TempDir& d) {
                           fs::create_directory(d.file("sub"));
                           testing::writeText(d.file("real.txt"), "old");
                           // Taken from sub, where this link lies, ".." leads back to the top
                           // folder. Resolved from the folder of `first`, it would miss real.txt.
                           fs::create_symlink("../real.txt", d.file("sub/second"));
                           fs::create_symlink("sub/second", d.file("first"));
                           return d.file("first");
                       },
                       [](const testing::TempDir& d) {
                           EXPECT_TRUE(fs::is_symlink(d.file("first")));
                           EXPECT_TRUE(fs::is_symlink(d.file("sub/second")));
                           EXPECT_EQ(testing::readText(d.file("real.txt")), "new");
                           // The one entry is the link `second`: nothing was made or left in a
                           // folder the chain only passes through.
                           EXPECT_EQ(filesIn(d.file("sub")), 1U);
                       }},
        OutputPathCase{"ALinkToAFileToCome",
                       [](const testing::TempDir& d) {
                           // The link leads to nothing yet; the write must make the file it names
                           // and not take the link's place.
                           fs::create_symlink("made.txt", d.file("link.txt"));
                           return d.file("link.txt");
                       },
                       [](const testing::TempDir& d) {
                           EXPECT_TRUE(fs::is_symlink(d.file("link.txt")));
                           EXPECT_EQ(testing::readText(d.file("made.txt")), "new");
                       }},
        OutputPathCase{"APrivateFileStaysPrivate",
                       [](const testing::TempDir& d) {
                           testing::writeText(d.file("game.txt"), "old");
                           fs::permissions(d.file("game.txt"),
                                           fs::perms::owner_read | fs::perms::owner_write);
                           return d.file("game.txt");
                       },
                       [](const testing::TempDir& d) {
                           EXPECT_EQ(testing::readText(d.file("game.txt")), "new");
                           // The old file's permissions must carry over: a newly made file would
                           // usually be readable by others.
                           EXPECT_EQ(permissions(d.file("game.txt")),
                                     fs::perms::owner_read | fs::perms::owner_write);
                       }},
        OutputPathCase{"AGroupWritableFileStaysSo",
                       [](const testing::TempDir& d) {
                           testing::writeText(d.file("game.txt"), "old");
                           fs::permissions(d.file("game.txt"),
                                           fs::perms::owner_read | fs::perms::owner_write |
                                               fs::perms::group_read | fs::perms::group_write);
                           return d.file("game.txt");
                       },
                       [](const testing::TempDir& d) {
                           // The usual umask takes group writing away from a new file, so these
                           // permissions have to be set explicitly to survive.
                           EXPECT_EQ(permissions(d.file("game.txt")),
                                     fs::perms::owner_read | fs::perms::owner_write |
                                         fs::perms::group_read | fs::perms::group_write);
                       }},
        OutputPathCase{"ANameOf244Bytes",
                       [](const testing::TempDir& d) { return d.file(longName(244)); },
                       [](const testing::TempDir& d) {
                           EXPECT_EQ(testing::readText(d.file(longName(244))), "new");
                       }},
        OutputPathCase{"ANameOf255BytesOverAnOldFile",
                       [](const testing::TempDir& d) {
                           // 255 bytes is the longest name the common Linux file systems take, so
                           // a temporary name cannot be made by adding to this one.
                           testing::writeText(d.file(longName(255)), "old");
                           return d.file(longName(255));
                       },
                       [](const testing::TempDir& d) {
                           EXPECT_EQ(testing::readText(d.file(longName(255))), "new");
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A second game recording to the file a running game records to would silently replace it.
TEST(OutputFile, IsRefusedWhileAnotherGameWritesIt) {
    const testing::TempDir directory;
    fs::create_directory(directory.file("sub"));
    // A second way to the same file: the claim must hold for the file itself, not for the spelling
    // of its path.
    fs::create_directory_symlink("sub", directory.file("alias"));
    // Held in an optional so that the writer can be destroyed by reset() before the test ends.
    std::optional<OutputFile> first(directory.file("sub/game.txt"));
    for (const std::string& path :
         {directory.file("sub/game.txt"), directory.file("alias/game.txt")}) {
        try {
            const OutputFile second(path);
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << "a second writer of " << path;
        } catch (const FileError& error) {
            EXPECT_EQ(error.what(), "cannot write " + path + ": another FRONDEL is writing it");
        }
    }
    first->write("first");
    first->commit();
    first.reset();
    // With the first writer committed and gone, the same path is free to be written again.
    writeFileAtomically(directory.file("sub/game.txt"), "second");
    EXPECT_EQ(testing::readText(directory.file("sub/game.txt")), "second");
}

// A file that the end cannot put in place is kept beside it, however long its name.
TEST(OutputFile, ThatCannotReplaceItsTargetIsKeptBesideIt) {
    const testing::TempDir directory;
    // The long name is 251 n and ".txt". Adding "-1" would make 257 bytes, so the name is cut: 249
    // n and the 6 bytes of "-1.txt" make 255 again.
    const std::pair<std::string, std::string> cases[] = {
        {"game.txt", "game-1.txt"},
        {longName(255), std::string(249, 'n') + "-1.txt"},
    };
    for (const auto& [name, beside] : cases) {
        OutputFile file(directory.file(name));
        file.write("the game");
        // Made after the constructor has accepted the path, so only commit can find it in the way.
        fs::create_directory(directory.file(name));  // in the target's place, during the game
        testing::writeText(directory.file(name + "/inside"), "");
        try {
            file.commit();
            ADD_FAILURE() << "committed over a directory";
        } catch (const FileError& error) {
            EXPECT_EQ(error.what(), "cannot write " + directory.file(name) +
                                        ": it is a directory; written to " +
                                        directory.file(beside) + " instead");
        }
        // The content must survive the failed commit, under the name the message gives.
        EXPECT_EQ(testing::readText(directory.file(beside)), "the game");
    }
}

// What is written reaches the disk as it comes, not all at the end: a long run's event log is not
// held in memory.
TEST(OutputFile, StreamsToTheDiskBeforeItIsCommitted) {
    const testing::TempDir directory;
    OutputFile file(directory.file("events.jsonl"));
    // With its newline a line is 100 bytes, so 10,000 of them make 1,000,000.
    const std::string line(99, 'e');
    for (int i = 0; i < 10'000; ++i) {
        file.write(line + "\n");
    }
    std::uintmax_t onDisk = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory.path())) {
        // Before the commit the bytes may lie under another name, so the sizes of all entries are
        // added up.
        onDisk += entry.file_size();
    }
    // Leaves room for just under 100,000 bytes still waiting in a buffer.
    EXPECT_GT(onDisk, 900'000U);
    file.commit();
    EXPECT_EQ(fs::file_size(directory.file("events.jsonl")), 1'000'000U);
}

// In /tmp anyone may create a file beside another user's, but only its owner may rename over it:
// that is found before the game, not after it.
TEST(OutputFile, OverAnotherUsersFileInAStickyFolderIsRefusedAtOnce) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to make another user's file";
    }
    constexpr uid_t otherUser = 12345;
    constexpr uid_t nobody = 65534;
    const testing::TempDir directory;
    const std::string sticky = directory.file("shared");
    fs::create_directory(sticky);
    // The sticky bit is what forbids renaming over another user's file in a folder where everyone
    // may write.
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    const std::string path = sticky + "/game.txt";
    testing::writeText(path, "theirs");
    ASSERT_EQ(chown(path.c_str(), otherUser, otherUser), 0);
    // The child cannot hand a string back through its memory, so its message comes through this
    // pipe.
    std::array<int, 2> message{};
    ASSERT_EQ(pipe(message.data()), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(message[0]);
        std::string said = "accepted";
        // Group before user, as setuid gives up the right to change the group. If either fails,
        // `said` stays "accepted" and the comparison in the parent fails.
        if (setgid(nobody) == 0 && setuid(nobody) == 0) {
            try {
                // Only constructed, never written or committed: the refusal must come at this
                // point.
                const OutputFile file(path);
            } catch (const FileError& error) {
                said = error.what();
            }
        }
        (void)!write(message[1], said.data(), said.size());
        // Leaves without running destructors, so the child does not remove the folder the parent
        // is still to check.
        _exit(0);
    }
    // While the parent held its own writing end open, the read loop would never see the end of the
    // message.
    close(message[1]);
    std::string said;
    std::array<char, 512> buffer{};
    // A read may return only part of the message, so the pieces are joined until it gives 0, when
    // the child has closed its end.
    for (ssize_t got = 0; (got = read(message[0], buffer.data(), buffer.size())) > 0;) {
        said.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(message[0]);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(said, "cannot write " + path +
                        ": it belongs to another user, in a folder where only its owner may "
                        "replace it");
    EXPECT_EQ(testing::readText(path), "theirs");
    // The refused attempt must not leave a temporary file beside the other user's.
    EXPECT_EQ(filesIn(sticky), 1U);
}

}  // namespace
}  // namespace frondel
