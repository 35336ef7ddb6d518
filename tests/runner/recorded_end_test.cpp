// A watched replay is held to the end its end item states, unless the viewer stopped it first.
#include "runner/recorded_end.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace frondel {
namespace {

// One finished run: the end item read from the file, the end the run came to, and what could
// excuse a difference between them.
struct EndCase {
    const char* name;
    std::optional<RecordedEnd> recorded;
    RecordedEnd played;
    std::optional<std::int64_t> closedAt_ns;      // in the record after the run
    std::optional<std::int64_t> readClosedAt_ns;  // as the file gave it
    // The poll limit given to the run, if any.
    std::optional<std::int64_t> maxPolls;
    const char* wrong;  // nullptr: held to nothing more
};

class RecordedEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(RecordedEnds, AreHeldToTheirEndItem) {
    const EndCase& c = GetParam();
    Replay record;
    record.ending = c.recorded;
    record.closedAt_ns = c.closedAt_ns;
    // No value means that the end is accepted; otherwise the text says what differs.
    const std::optional<std::string> wrong =
        wrongEnd(record, c.played, c.readClosedAt_ns, c.maxPolls);
    // Tested first because a std::string must not be built from a null pointer.
    if (c.wrong == nullptr) {
        EXPECT_EQ(wrong, std::nullopt);
    } else {
        EXPECT_EQ(wrong, std::string(c.wrong));
    }
}

// A closing time that is in the record but was not in the file came from the viewer, so stopping
// at 300 is excused; with 5000 in both, the file itself asked for the closing and the end item
// counts. Likewise a limit of 400 excuses a run that should end at 900, but not one that should
// have ended at 300, since it played past that end. A replay without an end item has nothing to be
// compared with.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordedEnds,
    ::testing::Values(
        EndCase{"noEndItem", std::nullopt, {EndReason::quit, 50}, {}, {}, {}, nullptr},
        EndCase{"theSameEnd",
                RecordedEnd{EndReason::explosion, 900},
                {EndReason::explosion, 900},
                {},
                {},
                {},
                nullptr},
        EndCase{"anotherPoll",
                RecordedEnd{EndReason::explosion, 900},
                {EndReason::explosion, 901},
                {},
                {},
                {},
                "the replay ran to 'end explosion 901', but the file ends with 'end explosion "
                "900': it is damaged or cut short"},
        EndCase{"closedByTheViewer",
                RecordedEnd{EndReason::explosion, 900},
                {EndReason::closed, 300},
                5'000,
                std::nullopt,
                {},
                nullptr},
        EndCase{"closedAsTheFileSays",
                RecordedEnd{EndReason::explosion, 900},
                {EndReason::closed, 300},
                5'000,
                5'000,
                {},
                "the replay ran to 'end closed 300', but the file ends with 'end explosion "
                "900': it is damaged or cut short"},
        EndCase{"stoppedByThePollLimit",
                RecordedEnd{EndReason::quit, 900},
                {EndReason::limit, 400},
                {},
                {},
                400,
                nullptr},
        EndCase{"aLimitBeyondTheEnd",
                RecordedEnd{EndReason::quit, 300},
                {EndReason::limit, 400},
                {},
                {},
                400,
                "the replay ran to 'end limit 400', but the file ends with 'end quit 300': it is "
                "damaged or cut short"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace frondel
