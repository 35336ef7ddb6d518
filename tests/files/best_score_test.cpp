// The best score kept between runs: read back, never lowered by another program of the player's,
// kept until it can be written, and a file that is not a best score left as it is.
#include "files/best_score.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"

namespace frondel {
namespace {

// Checks a best score kept as text in one file: record compares a score with the file and with
// what the object remembers, tells whether it is a new best, and writes what is better; flush
// tries again to write what is still pending. Trouble comes back as a message in `problem`, while
// the score goes on counting in memory. A lock on the folder orders the programs that share the
// file, and HeldLock plays such a program. Tests that must change user or mounts do so in a forked
// child, which exits with the status below when it cannot.
constexpr int cannotRun = 77;

// Runs `body` in a child process, whose gtest failures are printed there; its exit status.
int inChild(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        // Failures noted in the child are unknown to the parent, so the exit status carries them.
        // _exit skips the destructors and the rest of the test run, which would otherwise go on in
        // the child too and remove folders the parent still needs.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives 128, which is neither success, nor a failed check, nor
    // cannotRun.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// The lock every program of the player's takes on the data folder to read and write the file.
class HeldLock {
  public:
    // The folder itself is locked, so no lock file appears in it. A flock belongs to the opened
    // description, not to the process, so this one also shuts out a BestScore in the same process
    // that opens the folder for itself.
    explicit HeldLock(const std::filesystem::path& folder)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        EXPECT_EQ(flock(fd_, LOCK_EX), 0);
    }
    ~HeldLock() { close(fd_); }
    // A copy would close the same descriptor a second time.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    // Gives the lock up while the object lives on; the later close has then nothing left to
    // release.
    void release() const { flock(fd_, LOCK_UN); }

  private:
    int fd_;
};

TEST(BestScore, IsReadBackAndOnlyABetterScoreIsWritten) {
    const testing::TempDir directory;
    // Neither folder exists yet, so the first write has to make both.
    const std::filesystem::path file = directory.path() / "deep" / "frondel" / "best-score";
    std::string problem;
    {
        // This object is gone before the next one is made, so what the next knows can only come
        // from the file.
        BestScore best(file);
        EXPECT_EQ(best.best(), 0);
        EXPECT_TRUE(best.record(1234.5, problem));
        EXPECT_FALSE(best.record(1000, problem));
    }
    EXPECT_EQ(testing::readText(file.string()), "1234.5\n");
    BestScore again(file);
    EXPECT_TRUE(again.record(20'000'000, problem));
    EXPECT_FALSE(BestScore(file).record(0, problem));
    // The number is written in its shortest form, here 5 characters instead of 8. The record(0)
    // just before shows that this form is also read back.
    EXPECT_EQ(testing::readText(file.string()), "2e+07\n");
    EXPECT_EQ(problem, "");
}

TEST(BestScore, WhatAPersonWritesIsRead) {
    for (const std::string contents : {"1000\r\n", "1000\n\n", "  1000 \t\n", "1000", "1e3\n"}) {
        const testing::TempDir directory;
        const std::string file = directory.file("best-score");
        testing::writeText(file, contents);
        BestScore best(file);
        std::string problem;
        EXPECT_FALSE(best.record(78, problem)) << contents;
        EXPECT_EQ(problem, "") << contents;
        EXPECT_EQ(best.best(), 1000) << contents;
        // The file keeps its odd spacing too: with nothing better to write, it is not tidied up.
        EXPECT_EQ(testing::readText(file), contents) << "a lower score changes nothing";
    }
}

// A look during a game reads what is there and makes nothing: no folder, no file, no lock.
TEST(BestScore, APeekReadsTheFileAndMakesNothing) {
    const testing::TempDir directory;
    const std::filesystem::path missing = directory.path() / "frondel" / "best-score";
    EXPECT_EQ(peekBestScore(missing), 0);
    // Looking must not even make the missing folder, unlike record.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
    for (const auto& [contents, best] : std::vector<std::pair<std::string, double>>{
             {"2335\n", 2335}, {" 1e3 \r\n", 1000}, {"abc\n", 0}, {"-5\n", 0}}) {
        const std::string file = directory.file("best-score");
        testing::writeText(file, contents);
        EXPECT_EQ(peekBestScore(file), best) << contents;
    }
}

// A file that holds no best score may hold the player's own: it is said, and never replaced.
TEST(BestScore, AFileThatIsNotABestScoreIsLeftAsItIs) {
    // The length given with "5\0" keeps the zero byte in the text, which a plain C string would
    // lose. The 2000 nines are digits only, but too large for a double.
    const std::vector<std::string> damaged = {"",
                                              "\n",
                                              "abc\n",
                                              "-5\n",
                                              "nan\n",
                                              "12 13\n",
                                              "+7\n",
                                              std::string("5\0", 2),
                                              std::string(2000, '9')};
    for (const std::string& contents : damaged) {
        const testing::TempDir directory;
        const std::string file = directory.file("best-score");
        testing::writeText(file, contents);
        BestScore best(file);
        std::string problem;
        // Nothing usable was read, so 78 is measured against 0 and counts as a new best, although
        // it may not be written.
        EXPECT_TRUE(best.record(78, problem)) << "the best this run knows" << contents;
        EXPECT_NE(problem.find(file), std::string::npos) << contents;
        EXPECT_EQ(testing::readText(file), contents);
        EXPECT_FALSE(best.flush(problem)) << "the 78 is still to be written";
        EXPECT_EQ(best.best(), 78);
    }
}

// A named pipe would block the game for ever and a link to /dev/zero fill its memory.
TEST(BestScore, WhatIsNotARegularFileIsNeitherWaitedForNorReadNorReplaced) {
    const std::vector<std::function<void(const std::string&)>> oddFiles = {
        [](const std::string& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
        [](const std::string& file) { std::filesystem::create_symlink("/dev/zero", file); },
        [](const std::string& file) {
            // The link leads to a valid and higher score. Had it been followed, 78 would not be a
            // new best and record would return false.
            testing::writeText(file + "-elsewhere", "5000\n");
            std::filesystem::create_symlink(file + "-elsewhere", file);
        },
        [](const std::string& file) { std::filesystem::create_directory(file); },
    };
    for (std::size_t i = 0; i < oddFiles.size(); ++i) {
        const testing::TempDir directory;
        const std::string file = directory.file("best-score");
        oddFiles[i](file);
        // symlink_status looks at the entry itself and not at what a link leads to, so a link
        // replaced by a regular file is noticed.
        const std::filesystem::file_status before = std::filesystem::symlink_status(file);
        BestScore best(file);
        std::string problem;
        EXPECT_TRUE(best.record(78, problem)) << i;
        EXPECT_NE(problem.find("cannot read " + file + ": "), std::string::npos) << problem;
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before.type()) << i;
    }
}

TEST(BestScore, AFileThisUserMayNotReadIsLeftAsItIs) {
    const testing::TempDir directory;
    // The child may run as another user and must be able to enter the folder, so that the file's
    // own permissions are all that stops it.
    std::filesystem::permissions(directory.path(), std::filesystem::perms(0777));
    const std::string mine = directory.file("mine");
    const std::string theirs = directory.file("theirs");
    testing::writeText(mine, "1000\n");
    // Mode 0 denies reading even to the owner, unless that is root.
    chmod(mine.c_str(), 0);
    testing::writeText(theirs, "1000\n");
    chmod(theirs.c_str(), 0600);
    const bool root = geteuid() == 0;
    // Root may read everything, so under root the child becomes user 65534: it owns `mine`, which
    // has mode 0, while `theirs` belongs to somebody else.
    if (root) {
        ASSERT_EQ(chown(mine.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(theirs.c_str(), 12345, 12345), 0);
    }
    const int status = inChild([&] {
        // The group has to change first, because after setuid the process no longer has the right
        // to change it.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(cannotRun);
        }
        // Without root both files belong to the user running the test, who may read `theirs`, so
        // only `mine` is tried.
        for (const std::string& file : root ? std::vector{mine, theirs} : std::vector{mine}) {
            BestScore best(file);
            std::string problem;
            best.record(78, problem);
            EXPECT_EQ(problem, "cannot read " + file + ": Permission denied");
        }
    });
    ASSERT_NE(status, cannotRun) << "no other user to be";
    EXPECT_EQ(status, 0);
    // Without root the parent could not read its own file back at mode 0.
    chmod(mine.c_str(), 0600);
    EXPECT_EQ(testing::readText(mine), "1000\n");
    EXPECT_EQ(testing::readText(theirs), "1000\n");
}

// Two windows of one player: the one that last read 0 does not write over the other's 568.
TEST(BestScore, AnotherProgramsBestScoreIsReadAgainBeforeEachWrite) {
    const testing::TempDir directory;
    const std::string file = directory.file("best-score");
    BestScore first(file);
    BestScore second(file);
    std::string problem;
    // Leaves `first` remembering 0, so that 100 later looks like a new best until the file is read
    // again.
    EXPECT_FALSE(first.record(0, problem));
    EXPECT_TRUE(second.record(568, problem));
    EXPECT_FALSE(first.record(100, problem));
    EXPECT_EQ(first.best(), 568);
    EXPECT_EQ(testing::readText(file), "568\n");
    EXPECT_EQ(problem, "");
}

// The syscall a thread is in, from /proc: "running" or its number first.
std::string syscallOf(pid_t thread) {
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
    std::string first;
    in >> first;
    return first;
}

// While another program writes its lower score under the lock, a new best waits for it and is
// written over it.
TEST(BestScore, ANewBestWaitsForAnotherProgramsWrite) {
    const testing::TempDir directory;
    const std::string file = directory.file("best-score");
    // Taken before the thread starts, so the thread cannot get in first.
    HeldLock other(directory.path());
    std::atomic<pid_t> thread = 0;
    std::atomic<bool> done = false;
    bool beaten = false;
    std::string problem;
    std::thread second([&] {
        // The kernel's thread number is the one /proc uses; std::thread::id need not be.
        thread = static_cast<pid_t>(syscall(SYS_gettid));
        // A patience of ten minutes keeps a slow machine from ending the wait before the lock is
        // released.
        beaten = BestScore(file, std::chrono::minutes(10)).record(568, problem);
        done = true;
    });
    // Until the new best is either written or waiting for the lock, asleep between two tries.
    const auto asleep = [&] {
        const std::string now = syscallOf(thread);
        // Which of the two calls a sleep ends in depends on the C library.
        return now == std::to_string(SYS_clock_nanosleep) || now == std::to_string(SYS_nanosleep);
    };
    // Zero means the thread has not given its number yet, so it must be tested before /proc is
    // asked. Testing `done` ends the loop for a writer that does not wait, which then fails the
    // checks below instead of hanging the test.
    while (!done && (thread == 0 || !asleep())) {
        std::this_thread::yield();
    }
    // Written with the lock still held, so the waiting thread must find 78 when it gets in, and
    // put 568 over it.
    testing::writeText(file, "78\n");
    other.release();
    // `beaten` and `problem` are plain variables, so they may be read only after the join.
    second.join();
    EXPECT_TRUE(beaten);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(testing::readText(file), "568\n");
}

TEST(BestScore, ALockHeldTooLongIsSaidAndTheScoreWrittenAtTheNextChance) {
    const testing::TempDir directory;
    const std::string file = directory.file("best-score");
    BestScore best(file, std::chrono::milliseconds(30));
    std::string problem;
    {
        const HeldLock other(directory.path());
        // The answer tells that 568 is a new best, not that it reached the disk.
        EXPECT_TRUE(best.record(568, problem));
        EXPECT_EQ(problem, "cannot write the best score in " + directory.path().string() +
                               ": another FRONDEL has held it for 30 ms");
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    problem.clear();
    // 100 is no new best, but the call still writes the pending 568 now that the lock is free.
    EXPECT_FALSE(best.record(100, problem)) << "the 568 of this run still counts";
    EXPECT_EQ(problem, "");
    EXPECT_EQ(testing::readText(file), "568\n");
}

TEST(BestScore, AFolderThatCannotBeMadeKeepsTheScoreUnwritten) {
    const testing::TempDir directory;
    const std::filesystem::path blocked = directory.path() / "not-a-folder";
    // A regular file where the folder should be stops root as well, which missing permissions
    // would not.
    testing::writeText(blocked.string(), "");
    BestScore best(blocked / "best-score");
    std::string problem;
    EXPECT_TRUE(best.record(300, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(best.best(), 300) << "the best of this run still counts";
    EXPECT_FALSE(best.flush(problem));
}

// A full disk in a private mount namespace: a small tmpfs over the data folder.
TEST(BestScore, AScoreThatDidNotFitIsWrittenOnceThereIsRoom) {
    const testing::TempDir directory;
    const int status = inChild([&] {
        // The order matters: the child first gets mounts of its own, then cuts them off from the
        // parent's, and only then mounts the small disk, which would otherwise show outside. Any
        // step may be refused without the right privileges.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("frondel-test", directory.path().c_str(), "tmpfs", 0, "size=64k") != 0) {
            _exit(cannotRun);
        }
        const std::string filler = directory.file("filler");
        {
            std::ofstream fill(filler, std::ios::binary);
            const std::string block(4096, 'x');
            // 64 blocks of 4096 bytes are four times the 64k available, so writing fails and ends
            // the loop well before the count does.
            for (int i = 0; i < 64 && fill; ++i) {
                fill << block;
            }
        }
        const std::string file = directory.file("best-score");
        BestScore best(file);
        std::string problem;
        EXPECT_TRUE(best.record(568, problem));
        EXPECT_NE(problem.find("No space left on device"), std::string::npos) << problem;
        // The failed write must not leave an empty or cut-off file under the real name.
        EXPECT_FALSE(std::filesystem::exists(file));
        std::filesystem::remove(filler);
        problem.clear();
        EXPECT_FALSE(best.record(100, problem));
        EXPECT_EQ(problem, "");
        EXPECT_EQ(testing::readText(file), "568\n");
        // Nothing is pending any more, which flush reports as success.
        EXPECT_TRUE(best.flush(problem));
    });
    if (status == cannotRun) {
        GTEST_SKIP() << "no private mount namespace here";
    }
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace frondel
