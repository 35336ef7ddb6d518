// The program itself, run as a player or a script runs it: exit statuses, standard output and the
// one-line messages on standard error, for a table of command lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

#include "support/files.h"

namespace frondel {
namespace {

// What one run left behind. The status stays -1 if the program could not be started or did not
// exit by itself, for instance when a signal killed it; no exit status is negative, so such a run
// cannot pass for an expected one.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// What the program is told of displays: by default a video driver that does not exist, so that
// no test opens a window even where a display is at hand.
const std::vector<std::string> noWindow = {"SDL_VIDEODRIVER=no-such-driver"};

// Runs the program in `directory` with none of the environment's displays, only the `display`
// settings, which also stand over the environment's variables of the same names; its standard
// output goes to `standardOutput` instead of a file of its own, if given, and is not read back. A
// pipe's write end, `standardOutputFd`, may be given instead.
Outcome runProgram(const testing::TempDir& directory, const std::vector<std::string>& arguments,
                   const char* standardOutput = nullptr, int standardOutputFd = -1,
                   std::vector<std::string> display = noWindow,
                   const std::vector<std::string>& prefix = {}) {
    // Output given by path or by descriptor belongs to the caller; in those cases `out` of the
    // result stays empty.
    const bool ownOutput = standardOutput == nullptr && standardOutputFd < 0;
    const std::string out = standardOutput != nullptr ? standardOutput : directory.file("stdout");
    const std::string err = directory.file("stderr");
    // These actions run in the child, in the order they are added, before the program starts. The
    // test's own descriptors and working folder are not touched.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (standardOutputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, standardOutputFd, 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The prefix is a wrapper command. It comes first, so it becomes argv[0] and receives the
    // program's path and arguments as its own.
    std::vector<std::string> words = prefix;
    words.emplace_back(FRONDEL_BINARY);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        // The pointers lead into the strings of `words`, so that vector must not grow or change
        // from here until the program has been spawned.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view setting(*entry);
        // The name keeps its '=', so that a given HOME= replaces HOME and not a variable whose
        // name merely begins with HOME.
        const std::string_view name = setting.substr(0, setting.find('=') + 1);
        const bool replaced = std::ranges::any_of(
            display, [&](const std::string& given) { return given.starts_with(name); });
        // The three display variables are dropped even when no replacement is given; an empty
        // `display` therefore means a run without any of them.
        if (!setting.starts_with("DISPLAY=") && !setting.starts_with("WAYLAND_DISPLAY=") &&
            !setting.starts_with("SDL_VIDEODRIVER=") && !replaced) {
            env.push_back(*entry);
        }
    }
    for (std::string& setting : display) {
        // `display` was taken by value, so its strings are this function's own: they may be
        // pointed into without const and live until the child has ended.
        env.push_back(setting.data());
    }
    env.push_back(nullptr);
    // Added after the two opens, so a relative output path is taken from the test's folder, while
    // file names among the program's arguments are taken from `directory`.
    posix_spawn_file_actions_addchdir_np(&actions, directory.path().c_str());
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0], the program or the wrapper, has to be a path.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    int wstatus = 0;
    // WEXITSTATUS has a meaning only after a normal exit, hence the WIFEXITED test before it.
    if (spawned == 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) {
        outcome.status = WEXITSTATUS(wstatus);
    }
    // Output sent elsewhere must not be read back: /dev/full, for one, yields zero bytes without
    // end.
    if (ownOutput) {
        outcome.out = testing::readText(out);
    }
    outcome.err = testing::readText(err);
    return outcome;
}

// One run and all it may say: both outputs are compared whole, so an extra line on either fails
// the case.
struct CommandLine {
    std::vector<std::string> arguments;
    int status;
    const char* out;  // the whole of standard output
    const char* err;  // the whole of standard error
};

// The space, code 32, is pressed at poll 1, and the key at poll 50 quits the game. The end item
// records that same poll, which lets the program compare how the replay ran with how it should
// have ended.
constexpr const char* quitGame =
    "frondel-replay 2\nclock 12345\nkey 1 32\nkey 50 105\nend quit 50\n";

// The fixture holds nothing; it ties the test to the CommandLine values listed further down.
class Binary : public ::testing::TestWithParam<CommandLine> {};

// All the input files are made anew for each case, used or not, in a folder that is also the
// program's working folder. That is why the cases can name them without a path and the messages
// repeat the bare names.
TEST_P(Binary, ExitsWithItsStatusAndSaysWhy) {
    const testing::TempDir directory;
    testing::writeText(directory.file("quit.txt"), quitGame);
    testing::writeText(directory.file("closed.txt"),
                       "frondel-replay 2\nclock 5\nclosed 0\nend closed 0\n");
    testing::writeText(directory.file("old.txt"), "frondel-replay 1\nclock 5\nclosed 0\n");
    // The keys are those of quitGame, so the run ends at poll 50 while the end item says 5;
    // nothing else gives the damage away.
    testing::writeText(directory.file("cut.txt"),
                       "frondel-replay 2\nclock 12345\nkey 1 32\nkey 50 105\nend quit 5\n");
    testing::writeText(directory.file("bad.txt"), "frondel-replay 1\nclock 5\nkey 3\n");
    testing::writeText(directory.file("empty.txt"), "");
    std::filesystem::create_directory(directory.file("folder"));
    ASSERT_EQ(mkfifo(directory.file("pipe").c_str(), 0600), 0);
    // Binding the socket is what creates its entry in the folder.
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = directory.file("socket");
    // The length must be strictly less than the field, to leave room for the closing zero that the
    // zeroed address supplies. A long temporary folder name stops the test here, before the copy
    // could run past the array.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::ranges::copy(socketPath, address.sun_path);
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Closing the descriptor does not remove the name, so the entry is still there as a socket
    // when the program is told to write to it.
    close(listening);
    const Outcome outcome = runProgram(directory, GetParam().arguments);
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(outcome.out, GetParam().out);
    EXPECT_EQ(outcome.err, GetParam().err);
}

// An odd file of one kind, made at `file` by `make`. In `err`, FILE stands for the file's path
// and HOME for the home folder; `told` says whether the note's usual end follows it.
struct OddFile {
    const char* name;
    // A plain function pointer rather than std::function, because the test compares it with
    // hideInUnsearchableFolder to find the case that needs another user.
    void (*make)(const std::filesystem::path& file);
    std::string err;
    // False for files that are read and yield notes about single lines: no line says that the
    // program goes on without them.
    bool told = true;
};

void writeFile(const std::filesystem::path& path, const std::string& text) {
    testing::writeText(path.string(), text);
}

// Whole lines are added until the text has at least `bytes` bytes, so it may run over by part of a
// line. The line must not be empty, or the loop would not end.
std::string repeated(const std::string& line, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
        text += line;
    }
    return text;
}

void makeFifo(const std::filesystem::path& file) {
    // A fatal assertion returns from this function alone; the test that called it carries on.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
}
void linkToZero(const std::filesystem::path& file) {
    // The device supplies zero bytes without end, so a reader that waited for the end of the file
    // would hang.
    std::filesystem::create_symlink("/dev/zero", file);
}
void makeFolder(const std::filesystem::path& file) {
    std::filesystem::create_directory(file);
}
void linkToItself(const std::filesystem::path& file) {
    // The target is the link's own bare name, looked up in the link's folder, so following it
    // leads back to the link.
    std::filesystem::create_symlink(file.filename(), file);
}
void linkToNothing(const std::filesystem::path& file) {
    std::filesystem::create_symlink("gone", file);
}
void writeTenMebibytes(const std::filesystem::path& file) {
    // 10 << 20 is 10,485,760 bytes, far above the limit of 64 KiB named in the expected message.
    writeFile(file, repeated("bad\n", 10 << 20));
}
void writeManyBadLines(const std::filesystem::path& file) {
    // At 4 bytes a line this makes 15,000 lines. The 60,000 bytes stay under the 65,536 of 64 KiB,
    // so the file is read and its lines are complained about.
    writeFile(file, repeated("bad\n", 60000));
}
void writeNulInSetting(const std::filesystem::path& file) {
    // The NUL is added as a character of its own: inside the literal it would end the string
    // there, and the rest would not reach the file.
    writeFile(file, std::string("scale = 2") + '\0' + "\nfullscreen = yes\n");
}
void writeNulInPicturesDir(const std::filesystem::path& file) {
    writeFile(file, std::string("XDG_PICTURES_DIR=\"/tmp/a") + '\0' + "b\"\n");
}
void hideInUnsearchableFolder(const std::filesystem::path& file) {
    // The file has to be written first, since nothing can be created in the folder once its
    // permissions are gone. The file's own permissions stay as they were, so the refusal comes
    // from the folder.
    writeFile(file, "speed = 2\n");
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::none);
}
void writeRepeatedSetting(const std::filesystem::path& file) {
    writeFile(file, "speed = 2\n[more]\nspeed = 1\n");
}

// The user every folder is searchable to runs the unsearchable case as another user.
constexpr const char* nobody = "65534";

// A settings file, or the desktop's user-dirs.dirs, of every odd kind is told on one line and
// the program goes on: --print-config prints the settings in force without it. Reading it never
// waits on a FIFO or reads a device or a huge file through.
class OddFiles : public ::testing::TestWithParam<std::tuple<const char*, OddFile>> {};

// The steps depend on their order: make the folders, open them to the other user if need be, make
// the odd file, run the program, and give the folder its permissions back before anything is
// checked.
TEST_P(OddFiles, AreToldOnOneLineAndTheProgramGoesOn) {
    const auto& [fileName, odd] = GetParam();
    const bool settings = std::string_view(fileName) == "frondel.conf";
    const testing::TempDir directory;
    const std::filesystem::path config = directory.path() / "config";
    // The settings file lies in a folder of the program's own, while user-dirs.dirs lies directly
    // in the configuration folder.
    const std::filesystem::path folder = config / (settings ? "frondel" : "");
    std::filesystem::create_directories(folder);
    std::vector<std::string> prefix;
    // Root may search a folder whatever its permissions say, so under root the refusal would not
    // happen. setpriv then starts the program as an ordinary user without extra groups.
    if (odd.make == hideInUnsearchableFolder && geteuid() == 0) {
        prefix = {"/usr/bin/setpriv", std::string("--reuid=") + nobody,
                  std::string("--regid=") + nobody, "--clear-groups", "--"};
        // The folders above must let that user through, so that the refusal comes from the one
        // folder meant to refuse. They still belong to root, hence the permissions for others.
        for (const auto& path : {directory.path(), config}) {
            std::filesystem::permissions(path, std::filesystem::perms::owner_all |
                                                   std::filesystem::perms::others_read |
                                                   std::filesystem::perms::others_exec);
        }
    }
    odd.make(folder / fileName);
    std::vector<std::string> environment = noWindow;
    // These replace the variables of the same names, so the settings and pictures folder of
    // whoever runs the tests have no effect on the output.
    for (const std::string& setting :
         {"HOME=" + directory.path().string(), "XDG_CONFIG_HOME=" + config.string(),
          std::string("XDG_PICTURES_DIR=")}) {
        environment.push_back(setting);
    }
    const Outcome outcome =
        runProgram(directory, {"--print-config"}, nullptr, -1, std::move(environment), prefix);
    // A folder without permissions could keep the temporary directory from being removed. This
    // comes before the checks so that it is done whatever they find.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::string expected = odd.err;
    // The ending is added before the placeholders are filled in, because the one for the pictures
    // folder contains HOME itself.
    if (odd.told) {
        expected += settings ? "; the game starts without it\n"
                             : "; the pictures folder is taken to be HOME/Pictures\n";
    }
    for (const auto& [word, value] :
         {std::pair<std::string, std::string>{"FILE", (folder / fileName).string()},
          {"HOME", directory.path().string()}}) {
        // The search goes on behind the inserted value, so a path that happens to contain the word
        // is not expanded again.
        for (auto at = expected.find(word); at != std::string::npos;
             at = expected.find(word, at + value.size())) {
            expected.replace(at, word.size(), value);
        }
    }
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, expected);
    // The newlines on both sides ask for a whole line, so a longer value or a setting whose name
    // ends in speed does not count.
    EXPECT_NE(outcome.out.find("\nspeed = 1\n"), std::string::npos) << outcome.out;
}

// The test framework accepts letters, digits and underscores in these names, hence many_bad_lines,
// and they must be distinct within one instantiation.
std::string oddFileName(const ::testing::TestParamInfo<OddFiles::ParamType>& info) {
    return std::get<1>(info.param).name;
}

const std::string badLine = "not a setting: 'bad' (expected name = value)\n";

// In the case of many bad lines, four notes are printed and the rest summed up: 4 + 14,996 =
// 15,000, the number of lines in the file. The texts marked false carry their own last newline;
// the others get theirs with the ending that the test adds.
INSTANTIATE_TEST_SUITE_P(
    Settings, OddFiles,
    ::testing::Combine(
        ::testing::Values("frondel.conf"),
        ::testing::Values(
            OddFile{"fifo", makeFifo, "frondel: cannot read FILE: a FIFO, not a file"},
            OddFile{"zero", linkToZero, "frondel: cannot read FILE: a device, not a file"},
            OddFile{"folder", makeFolder, "frondel: cannot read FILE: a folder, not a file"},
            OddFile{"loop", linkToItself,
                    "frondel: cannot read FILE: Too many levels of symbolic links"},
            OddFile{"dangling", linkToNothing, "frondel: cannot read FILE: a link to nothing"},
            OddFile{"huge", writeTenMebibytes, "frondel: cannot read FILE: larger than 64 KiB"},
            OddFile{"many_bad_lines", writeManyBadLines,
                    "frondel: FILE:1: " + badLine + "frondel: FILE:2: " + badLine +
                        "frondel: FILE:3: " + badLine + "frondel: FILE:4: " + badLine +
                        "frondel: FILE: 14996 more notes, the last for line 15000\n",
                    false},
            OddFile{"nul", writeNulInSetting, "frondel: FILE:1: a NUL character in the line\n",
                    false},
            OddFile{"unsearchable", hideInUnsearchableFolder,
                    "frondel: cannot read FILE: Permission denied"},
            OddFile{"repeated", writeRepeatedSetting,
                    "frondel: FILE:3: speed set again: line 1's value is overridden\n", false})),
    oddFileName);

// The messages match those for the settings file, but the test adds the ending about the pictures
// folder. The NUL case differs: here the whole file is refused and the variable is named, where
// the settings file gets a note for one line.
INSTANTIATE_TEST_SUITE_P(
    UserDirs, OddFiles,
    ::testing::Combine(
        ::testing::Values("user-dirs.dirs"),
        ::testing::Values(
            OddFile{"fifo", makeFifo, "frondel: cannot read FILE: a FIFO, not a file"},
            OddFile{"zero", linkToZero, "frondel: cannot read FILE: a device, not a file"},
            OddFile{"loop", linkToItself,
                    "frondel: cannot read FILE: Too many levels of symbolic links"},
            OddFile{"huge", writeTenMebibytes, "frondel: cannot read FILE: larger than 64 KiB"},
            OddFile{"nul", writeNulInPicturesDir,
                    "frondel: cannot read FILE: a NUL character in XDG_PICTURES_DIR"})),
    oddFileName);

// The poll is that of the second key in quitGame. The score is 0 because no bomb has been returned
// by then.
const char* quitEnd = "{\"ev\":\"end\",\"reason\":\"quit\",\"poll\":50,\"score\":0,\"wave\":1}\n";

// Status 2 stands for a command line that makes no sense, 1 for a file or result that fails, 0 for
// success, even with a note as for old.txt. Stopping quit.txt at poll 20 is no damage, although
// its end item says 50. The --record case runs without --headless and still reports just the file,
// so the output is tried before a window is opened. The last case keeps its end line and still
// fails, because the picture was asked for at a poll the game did not reach.
INSTANTIATE_TEST_SUITE_P(
    Table, Binary,
    ::testing::Values(
        CommandLine{{"--version"},
                    0,
                    "frondel 1.0.0\n"
                    "Copyright (C) 2026 The FRONDEL developers\n"
                    "FRONDEL is free software under the GNU General Public License, version 2 or "
                    "later.\n"
                    "The program as built holds console-data's 8 x 8 font, under the GPL version "
                    "2, and is\n"
                    "distributed under version 2. There is NO WARRANTY, to the extent permitted by "
                    "law.\n",
                    ""},
        CommandLine{{"--headless", "--play", "quit.txt"}, 0, quitEnd, ""},
        CommandLine{{"--headless", "--play", "quit.txt", "--max-polls", "20"},
                    0,
                    "{\"ev\":\"end\",\"reason\":\"limit\",\"poll\":20,\"score\":0,\"wave\":1}\n",
                    ""},
        CommandLine{{"--headless", "--play", "closed.txt"},
                    0,
                    "{\"ev\":\"end\",\"reason\":\"closed\",\"poll\":0,\"score\":0,\"wave\":0}\n",
                    ""},
        CommandLine{{"--bogus"}, 2, "", "frondel: unknown option '--bogus' (see frondel --help)\n"},
        CommandLine{{"--json"}, 2, "", "frondel: --json works only with --hall-of-fame\n"},
        CommandLine{{"--scale", "many"},
                    2,
                    "",
                    "frondel: --scale needs a whole number from 1 to 16, not 'many'\n"},
        CommandLine{{"--hud", "maybe"}, 2, "", "frondel: --hud needs on or off, not 'maybe'\n"},
        CommandLine{{"--confirm-quit", "sure"},
                    2,
                    "",
                    "frondel: --confirm-quit needs yes or no, not 'sure'\n"},
        CommandLine{{"--headless"},
                    2,
                    "",
                    "frondel: --headless needs --play FILE or --demo: a headless run is fed "
                    "from a replay or the autoplayer\n"},
        CommandLine{{"--headless", "--demo", "--clock", "5", "--max-polls", "3000"},
                    0,
                    "{\"ev\":\"end\",\"reason\":\"limit\",\"poll\":3000,\"score\":0,\"wave\":1}\n",
                    ""},
        CommandLine{{"--headless", "--play", "old.txt"},
                    0,
                    "{\"ev\":\"end\",\"reason\":\"closed\",\"poll\":0,\"score\":0,\"wave\":0}\n",
                    "frondel: old.txt: a version 1 replay, without an end item: it may be "
                    "incomplete\n"},
        CommandLine{{"--headless", "--play", "cut.txt"},
                    1,
                    quitEnd,
                    "frondel: cut.txt: the replay ran to 'end quit 50', but the file ends with "
                    "'end quit 5': it is damaged or cut short\n"},
        CommandLine{{"--headless", "--play", "missing.txt"},
                    1,
                    "",
                    "frondel: cannot read missing.txt: No such file or directory\n"},
        CommandLine{{"--headless", "--play", "folder"},
                    1,
                    "",
                    "frondel: cannot read folder: it is a directory\n"},
        CommandLine{{"--headless", "--play", "empty.txt"},
                    1,
                    "",
                    "frondel: cannot read empty.txt: the file is empty\n"},
        CommandLine{{"--headless", "--play", "bad.txt"},
                    1,
                    "",
                    "frondel: bad.txt:3: key takes a poll and a character code\n"},
        // An output that cannot be written is found before the game is played.
        CommandLine{{"--headless", "--play", "quit.txt", "--events", "no/dir/ev.jsonl"},
                    1,
                    "",
                    "frondel: cannot write no/dir/ev.jsonl: No such file or directory\n"},
        CommandLine{{"--headless", "--play", "quit.txt", "--final-screenshot", "folder"},
                    1,
                    "",
                    "frondel: cannot write folder: it is a directory\n"},
        CommandLine{{"--headless", "--play", "quit.txt", "--events", "pipe"},
                    1,
                    "",
                    "frondel: cannot write pipe: it is a named pipe\n"},
        CommandLine{{"--headless", "--play", "quit.txt", "--final-screenshot", "socket"},
                    1,
                    "",
                    "frondel: cannot write socket: it is a socket\n"},
        // What is echoed cannot break the line or reach the terminal as a control sequence.
        CommandLine{{"--headless", "--play", "quit.txt", "--events", "no/\x1b[2J\nev"},
                    1,
                    "",
                    "frondel: cannot write no/\\x1b[2J\\nev: No such file or directory\n"},
        CommandLine{{"--scale", "2\r\t"},
                    2,
                    "",
                    "frondel: --scale needs a whole number from 1 to 16, not '2\\r\\t'\n"},
        // "--" ends the options: what follows is no option, not even --help.
        CommandLine{{"--headless", "--play", "quit.txt", "--"}, 0, quitEnd, ""},
        CommandLine{
            {"--scale", "2", "--", "--help"}, 2, "", "frondel: unexpected argument '--help'\n"},
        CommandLine{{"--record", "no/dir/game.txt", "--clock", "5"},
                    1,
                    "",
                    "frondel: cannot write no/dir/game.txt: No such file or directory\n"},
        // The game is played, and what can be written is written.
        CommandLine{{"--headless", "--play", "quit.txt", "--screenshot-at", "999", "late.png"},
                    1,
                    quitEnd,
                    "frondel: no picture written to late.png: the run ended before poll 999\n"}));

// A hall of fame of the four kinds of entry: proved, refused (the replay reaches 0, not 900),
// damaged (no replay there; a replay that is not one).
struct HallOfFame {
    // Also the name of the test case, so it is made of letters alone.
    const char* name;
    std::vector<std::string> arguments;
    const char* table;  // nothing: no table at all
    int status;
    // The folder is a temporary one with a new path in each run, so the expected texts cannot
    // spell it out.
    std::string out;  // DIR stands for the hall of fame's folder
    std::string err;
};

// A space starts the game and no further key follows, so an explosion ends it with score 0 at wave
// 1. The same text serves two entries: it proves one that claims 0 at wave 1 and refutes one that
// claims 900 at wave 2.
constexpr const char* unsteered = "frondel-replay 2\nclock 1\nkey 1 32\nend explosion 21560\n";

// A header line, then one entry a line: score, wave, date, replay file and a name that may be left
// out, as in the last two. The best score comes first, and the order gives the ranks.
const char* const mixedTable =
    "frondel-hall-of-fame 1\n"
    "900 2 2026-12-24T21:05:09 forged.replay EVE\n"
    "0 1 2026-12-25T07:40:12 kept.replay AB\n"
    "0 1 2026-12-25T08:00:00 gone.replay\n"
    "0 1 2026-12-25T09:00:00 bad.replay\n";

// No state is shared: each case builds its own data folder inside the test.
class HallsOfFame : public ::testing::TestWithParam<HallOfFame> {};

std::string inFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at)) {
        text.replace(at, 3, folder);
        // Moving past the inserted path matters: if the path itself contained DIR, searching it
        // again would replace without end.
        at += folder.size();
    }
    return text;
}

TEST_P(HallsOfFame, ArePrintedWithWhatTheirReplaysProve) {
    const testing::TempDir directory;
    const std::filesystem::path folder = directory.path() / "data" / "frondel" / "hall-of-fame";
    // Without a table not even the folder is made, which is how the program finds things before a
    // first game.
    if (GetParam().table != nullptr) {
        std::filesystem::create_directories(folder);
        testing::writeText((folder / "table").string(), GetParam().table);
        testing::writeText((folder / "forged.replay").string(), unsteered);
        // gone.replay is in the table but is not written here; its absence is what the third entry
        // tests.
        testing::writeText((folder / "kept.replay").string(), unsteered);
        testing::writeText((folder / "bad.replay").string(), "frondel-replay 2\nclock x\n");
    }
    // The list given here takes the place of noWindow, so the driver setting is repeated in it.
    // XDG_DATA_HOME leads the program to the folder built above and away from the user's own.
    const Outcome outcome =
        runProgram(directory, GetParam().arguments, nullptr, -1,
                   {"SDL_VIDEODRIVER=no-such-driver", "XDG_DATA_HOME=" + directory.file("data")});
    EXPECT_EQ(outcome.status, GetParam().status);
    EXPECT_EQ(outcome.out, inFolder(GetParam().out, folder.string()));
    EXPECT_EQ(outcome.err, inFolder(GetParam().err, folder.string()));
}

// One line for each entry that is not proved, so rank 2 has none. The text is the same for the
// table and the JSON form, since these problems go to standard error in both.
const std::string mixedProblems =
    "frondel: hall of fame, rank 1: refused: DIR/forged.replay ends with score 0 at wave 1, not "
    "900 at wave 2\n"
    "frondel: hall of fame, rank 3: damaged: DIR/gone.replay is missing\n"
    "frondel: hall of fame, rank 4: damaged: DIR/bad.replay:2: 'x' is not a clock reading (0 to "
    "1573039)\n";

// One unproved entry is enough for status 1, though the listing is still printed whole. A table
// that cannot be parsed prints nothing on standard output. The two JSON cases give their options
// in opposite order, so neither order may matter.
INSTANTIATE_TEST_SUITE_P(
    Table, HallsOfFame,
    ::testing::Values(
        HallOfFame{"empty",
                   {"--hall-of-fame"},
                   nullptr,
                   0,
                   "The hall of fame is empty: a game played in the window that makes the ten "
                   "best\nis entered in DIR\n",
                   ""},
        HallOfFame{"emptyJson",
                   {"--hall-of-fame", "--json"},
                   nullptr,
                   0,
                   "{\"folder\":\"DIR\",\"entries\":[]}\n",
                   ""},
        HallOfFame{"mixed",
                   {"--hall-of-fame"},
                   mixedTable,
                   1,
                   "Hall of fame, in DIR\n"
                   "Rank    Score  Wave  Date                 Name         Replay\n"
                   "   1      900     2  2026-12-24 21:05:09  EVE          forged.replay  "
                   "(refused)\n"
                   "   2        0     1  2026-12-25 07:40:12  AB           kept.replay\n"
                   "   3        0     1  2026-12-25 08:00:00               gone.replay  "
                   "(damaged)\n"
                   "   4        0     1  2026-12-25 09:00:00               bad.replay  "
                   "(damaged)\n"
                   "Watch one with: frondel --play DIR/REPLAY\n",
                   mixedProblems},
        HallOfFame{"mixedJson",
                   {"--json", "--hall-of-fame"},
                   mixedTable,
                   1,
                   "{\"folder\":\"DIR\",\"entries\":["
                   "{\"rank\":1,\"score\":900,\"wave\":2,\"date\":\"2026-12-24T21:05:09\","
                   "\"name\":\"EVE\",\"replay\":\"DIR/forged.replay\",\"status\":\"refused\","
                   "\"problem\":\"DIR/forged.replay ends with score 0 at wave 1, not 900 at wave "
                   "2\"},"
                   "{\"rank\":2,\"score\":0,\"wave\":1,\"date\":\"2026-12-25T07:40:12\","
                   "\"name\":\"AB\",\"replay\":\"DIR/kept.replay\",\"status\":\"proved\"},"
                   "{\"rank\":3,\"score\":0,\"wave\":1,\"date\":\"2026-12-25T08:00:00\","
                   "\"name\":\"\",\"replay\":\"DIR/gone.replay\",\"status\":\"damaged\","
                   "\"problem\":\"DIR/gone.replay is missing\"},"
                   "{\"rank\":4,\"score\":0,\"wave\":1,\"date\":\"2026-12-25T09:00:00\","
                   "\"name\":\"\",\"replay\":\"DIR/bad.replay\",\"status\":\"damaged\","
                   "\"problem\":\"DIR/bad.replay:2: 'x' is not a clock reading (0 to "
                   "1573039)\"}]}\n",
                   mixedProblems},
        HallOfFame{"notATable",
                   {"--hall-of-fame"},
                   "frondel-hall-of-fame 1\n5 1 yesterday kept.replay\n",
                   1,
                   "",
                   "frondel: DIR/table:2: the date is written 2026-12-25T07:40:12; it is left as "
                   "it is (remove it to start again)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Binary, HelpListsTheOptionsOnStandardOutput) {
    const testing::TempDir directory;
    const Outcome outcome = runProgram(directory, {"--help"});
    EXPECT_EQ(outcome.status, 0);
    // rfind with position 0 can match at the very start alone, so this asks whether the text
    // begins with the usage line; the rest of the help may change freely.
    EXPECT_EQ(outcome.out.rfind("Usage: frondel [OPTION]...\n", 0), 0U);
    EXPECT_EQ(outcome.err, "");
}

// Output that cannot be written (a full disk) is a failure, said on standard error.
TEST(Binary, AFullStandardOutputFails) {
    // Writing to this device fails as on a full disk, but not every system has it.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    const testing::TempDir directory;
    testing::writeText(directory.file("quit.txt"), quitGame);
    // The message tells which output was lost, so a run that played a game names its end line.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--version"}, "frondel: cannot write to standard output\n"},
        {{"--help"}, "frondel: cannot write to standard output\n"},
        {{"--headless", "--play", "quit.txt"},
         "frondel: cannot write the end line to standard output\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome outcome = runProgram(directory, arguments, "/dev/full");
        EXPECT_EQ(outcome.status, 1) << arguments[0];
        EXPECT_EQ(outcome.err, message);
    }
}

// A reader that went away is a failure to write too, said like a full disk, not a death by SIGPIPE.
TEST(Binary, AClosedPipeOnStandardOutputFails) {
    const testing::TempDir directory;
    testing::writeText(directory.file("quit.txt"), quitGame);
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--version"}, "frondel: cannot write to standard output\n"},
        {{"--headless", "--play", "quit.txt"},
         "frondel: cannot write the end line to standard output\n"},
    };
    for (const auto& [arguments, message] : cases) {
        // A new pipe for each case, made here because the write end is handed to the program as
        // its standard output.
        std::array<int, 2> ends{};
        ASSERT_EQ(pipe(ends.data()), 0);
        // The read end is closed before the program starts, so its first write already has no
        // reader and the result does not depend on timing.
        close(ends[0]);
        const Outcome outcome = runProgram(directory, arguments, nullptr, ends[1]);
        // The child has had its own copy since the spawn; without this, each round would leave a
        // descriptor open in the test.
        close(ends[1]);
        // A death by SIGPIPE would show as -1, the status runProgram keeps for a program that did
        // not exit by itself.
        EXPECT_EQ(outcome.status, 1) << arguments[0];
        EXPECT_EQ(outcome.err, message);
    }
}

// With no display to open a window on, the program says so in one line and fails.
struct NoDisplay {
    const char* name;
    // These are all the display settings the program sees, as runProgram removes the environment's
    // own.
    std::vector<std::string> display;
    const char* err;  // the whole of standard error, or its start when it ends in ": "
};

class WithoutADisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(WithoutADisplay, SaysSoInOneLineAndFails) {
    const testing::TempDir directory;
    // Without --headless the game needs a window, so this run has to get as far as opening one and
    // fail there.
    const Outcome outcome =
        runProgram(directory, {"--clock", "5"}, nullptr, -1, GetParam().display);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    const std::string_view err = GetParam().err;
    // After the colon comes SDL's own wording, which differs between its versions. So the start is
    // compared, and a single newline at the very end proves that the message is one line.
    if (err.ends_with(": ")) {
        EXPECT_TRUE(outcome.err.starts_with(err)) << outcome.err;
        EXPECT_EQ(std::ranges::count(outcome.err, '\n'), 1) << outcome.err;
        EXPECT_TRUE(outcome.err.ends_with("\n")) << outcome.err;
    } else {
        EXPECT_EQ(outcome.err, err);
    }
}

// It ends in a newline and not in a colon and space, so the test compares it whole.
const char* noDisplayNamed =
    "frondel: cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";

// The first two cases expect one text, so a variable set to nothing counts as not set. The others
// name a driver or display that fails and must say which variable it came from. In the last, the
// raw escape byte goes in through DISPLAY and must come out as the four characters \x1b.
INSTANTIATE_TEST_SUITE_P(
    Environments, WithoutADisplay,
    ::testing::Values(NoDisplay{"NoneNamed", {}, noDisplayNamed},
                      NoDisplay{"NamedEmpty", {"DISPLAY=", "WAYLAND_DISPLAY="}, noDisplayNamed},
                      // A driver asked for by name is tried whatever the display variables say; SDL
                      // says why it failed.
                      NoDisplay{"UnknownDriver",
                                {"SDL_VIDEODRIVER=no-such-driver", "DISPLAY=:0"},
                                "frondel: cannot open a window on the video driver "
                                "\"no-such-driver\" named by SDL_VIDEODRIVER: "},
                      // No X server listens there.
                      NoDisplay{"UnusedDisplay",
                                {"DISPLAY=:65533", "WAYLAND_DISPLAY="},
                                "frondel: cannot open a window on the X display \":65533\" "
                                "named by DISPLAY: "},
                      // A name that would drive the terminal is shown escaped.
                      NoDisplay{"EscapedName",
                                {"DISPLAY=\x1b[2J:65533", "WAYLAND_DISPLAY="},
                                "frondel: cannot open a window on the X display "
                                "\"\\x1b[2J:65533\" named by DISPLAY: "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frondel
