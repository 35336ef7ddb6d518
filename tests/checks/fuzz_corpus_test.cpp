// Every kept fuzz input, replayed through the fuzzers' own harnesses: the seed corpus and the
// inputs that once found something stay passing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "checks/game_harness.h"
#include "checks/replay_file_harness.h"

namespace frondel {
namespace {

using Harness = std::optional<std::string> (*)(std::span<const std::uint8_t>);

// The corpus is both a directory under FRONDEL_FUZZ_CORPUS and the suffix of the test's name, so
// it may hold only letters, digits and underscores.
struct FuzzTarget {
    const char* corpus;
    Harness harness;
};

// Read in binary so that no byte is translated. A file that cannot be opened gives an empty
// vector.
std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzCorpus : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzCorpus, EveryKeptInputKeepsTheRules) {
    const std::filesystem::path directory =
        std::filesystem::path(FRONDEL_FUZZ_CORPUS) / GetParam().corpus;
    int inputs = 0;
    // A missing directory throws here, which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<std::uint8_t> bytes = bytesOf(entry.path());
        // A harness returns nullopt when all holds; otherwise its text is printed with the file
        // name from the trace.
        EXPECT_EQ(GetParam().harness(bytes), std::nullopt);
        ++inputs;
    }
    // Without this an emptied corpus directory would pass with nothing run.
    EXPECT_GE(inputs, 5);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         ::testing::Values(FuzzTarget{"game", checkFuzzedGame},
                                           FuzzTarget{"replay_file", checkReplayText}),
                         [](const auto& info) { return std::string(info.param.corpus); });

}  // namespace
}  // namespace frondel
