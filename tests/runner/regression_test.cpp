// The regression net: each replay under tests/replays runs headless to the event log and the final
// picture kept beside it. A change to the game that changes any of them shows here.
//
// To regenerate the expected files on purpose, run this test with FRONDEL_UPDATE_REPLAYS=1 and
// give the reason in the commit. When a final picture differs, the picture the replay gave is
// left in the build tree (FRONDEL_REPLAY_PICTURES) and the failure names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <sstream>

#include "runner/run.h"
#include "support/files.h"
#include "support/png.h"

namespace frondel {
namespace {

const std::filesystem::path replays = FRONDEL_REPLAYS;
const std::filesystem::path actualPictures = FRONDEL_REPLAY_PICTURES;

std::vector<std::string> replayNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(replays)) {
        if (entry.path().extension() == ".replay") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::ranges::sort(names);
    return names;
}

std::string pictureLine(const testing::Picture& picture) {
    std::ostringstream line;
    line << picture.width << "x" << picture.height << " fnv1a64 " << std::hex << std::setw(16)
         << std::setfill('0') << testing::checksum(picture.rgb) << "\n";
    return line.str();
}

class Regression : public ::testing::TestWithParam<std::string> {};

TEST_P(Regression, ReplayGivesItsEventsAndFinalPicture) {
    const std::string name = GetParam();
    const testing::TempDir directory;
    Options options;
    options.headless = true;
    options.playPath = (replays / (name + ".replay")).string();
    options.eventsPath = directory.file("events.jsonl");
    options.finalScreenshotPath = directory.file("end.png");
    ::testing::internal::CaptureStdout();
    const int status = runGame(options, {});
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(status, exitGameEnded);

    const std::string events = testing::readText(directory.file("events.jsonl"));
    const std::string picture = pictureLine(testing::readPng(directory.file("end.png")));
    const std::string eventsPath = (replays / (name + ".events.jsonl")).string();
    const std::string picturePath = (replays / (name + ".picture")).string();
    if (std::getenv("FRONDEL_UPDATE_REPLAYS") != nullptr) {
        testing::writeText(eventsPath, events);
        testing::writeText(picturePath, picture);
    }
    EXPECT_EQ(events, testing::readText(eventsPath)) << name << ": the event log changed";
    // The picture the replay gave stays in the build tree only while it differs.
    const std::filesystem::path actual = actualPictures / (name + ".png");
    const std::string expected = testing::readText(picturePath);
    if (picture == expected) {
        std::filesystem::remove(actual);
    } else {
        std::filesystem::create_directories(actualPictures);
        std::filesystem::copy_file(directory.file("end.png"), actual,
                                   std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << name << ": the final picture changed\n  expected " << picturePath << ": "
                      << expected << "  actual " << actual.string() << ": " << picture;
    }
}

INSTANTIATE_TEST_SUITE_P(Replays, Regression, ::testing::ValuesIn(replayNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace frondel
