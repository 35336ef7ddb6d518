#include <gtest/gtest.h>

#include "display/costs.h"
#include "runs/headless_run.h"

namespace frondel {
namespace {

TEST(HeadlessHost, EndsAtThePollLimitWithTheTickThatMadeItsLastPollDone) {
    Replay input;
    input.addKey(1, ' ');
    HeadlessRun run(input, 5000);
    EXPECT_EQ(run.run().reason, EndReason::limit);
    EXPECT_EQ(run.display.pollCount(), 5000);
}

// Without input the title would wait for ever; the run gives up long after the last item.
TEST(HeadlessHost, EndsARunLeftWaitingForAKeyAfterItsLastItem) {
    struct Case {
        const char* what;
        Replay input;
        std::int64_t lastPoll;
    };
    Replay breakAlone;
    breakAlone.addBreak(7);
    Replay endedLater = breakAlone;
    endedLater.ending = RecordedEnd{EndReason::quit, 30'000};
    const Case cases[] = {
        {"no input at all", Replay{}, idlePollLimit},
        {"a Ctrl+Break that no key follows", breakAlone, 7 + idlePollLimit},
        {"an end item later than the last item", endedLater, 30'000 + idlePollLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessRun run(c.input);
        EXPECT_EQ(run.run().reason, EndReason::limit);
        EXPECT_EQ(run.display.pollCount(), c.lastPoll);
    }
}

// A record left waiting longer than the idle limit and then closed ends where it was closed.
TEST(HeadlessHost, RunsARecordLeftWaitingOnToItsClosedItem) {
    const std::int64_t waited = idlePollLimit + 10000;
    Replay waitedThenClosed;
    waitedThenClosed.closedAt_ns = waited * costs::poll_ns;
    HeadlessRun run(waitedThenClosed);
    EXPECT_EQ(run.run().reason, EndReason::closed);
    EXPECT_GT(run.display.pollCount(), idlePollLimit);
    EXPECT_LT(run.display.pollCount(), waited);
}

}  // namespace
}  // namespace frondel
