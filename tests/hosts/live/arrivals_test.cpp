// What the window and the page hand the game at a poll: in the order it arrived, and no more
// keystrokes than the keyboard takes at once.
#include "hosts/live/arrivals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/replay.h"

namespace frondel {
namespace {

// The record's items as "poll kind value" words: k a key, s a scan code, b a Ctrl+Break.
std::vector<std::string> words(const Replay& record) {
    std::vector<std::string> out;
    for (const InputItem& item : record.items) {
        const char kind = item.kind == InputItem::Kind::key    ? 'k'
                          : item.kind == InputItem::Kind::scan ? 's'
                                                               : 'b';
        out.push_back(std::to_string(item.poll) + kind + std::to_string(item.value));
    }
    return out;
}

TEST(LiveArrivals, AFloodOfKeysAtOnePollKeepsTheFifteenTheKeyboardTakes) {
    live::Arrivals arrivals;
    Replay record;
    for (int key = 0; key < 20; ++key) {
        arrivals.key(static_cast<std::uint8_t>('a' + key));
    }
    arrivals.ctrlBreak();
    arrivals.scan(59);
    arrivals.handOver(record, 7);
    EXPECT_EQ(words(record),
              (std::vector<std::string>{"7k97", "7k98", "7k99", "7k100", "7k101", "7k102", "7k103",
                                        "7k104", "7k105", "7k106", "7k107", "7k108", "7k109",
                                        "7k110", "7k111", "7b0"}));
}

TEST(LiveArrivals, HandedOverTwiceForOnePollStillTakesFifteen) {
    live::Arrivals arrivals;
    Replay record;
    record.items.emplace_back(3, InputItem::Kind::key, 'x');
    for (int key = 0; key < 10; ++key) {
        arrivals.key('y');
    }
    arrivals.ctrlBreak();
    arrivals.handOver(record, 4, 1000);  // a Ctrl+Break, handed over between polls
    for (int key = 0; key < 10; ++key) {
        arrivals.scan(80);
    }
    arrivals.handOver(record, 4);
    for (int key = 0; key < 16; ++key) {
        arrivals.key('z');
    }
    arrivals.handOver(record, 5);
    const std::vector<std::string> got = words(record);
    ASSERT_EQ(got.size(), 1U + 10 + 1 + 5 + 15);
    EXPECT_EQ(got[0], "3k120");
    EXPECT_EQ(got[10], "4k121");
    EXPECT_EQ(got[11], "4b0");
    EXPECT_EQ(got[12], "4s80");
    EXPECT_EQ(got[16], "4s80");
    EXPECT_EQ(got[17], "5k122");
    EXPECT_EQ(got.back(), "5k122");
}

}  // namespace
}  // namespace frondel
