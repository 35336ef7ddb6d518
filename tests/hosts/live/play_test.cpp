// The live-play policy that the window and the page share, driven as a host drives it.
#include "hosts/live/play.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "display/program_end.h"
#include "display/replay.h"

namespace frondel {
namespace {

using Kind = InputItem::Kind;
using live::Play;
using live::WatchKey;

TEST(LivePlay, KeysReachTheGameAtThePollAndABreakAtOnce) {
    Play play(true, 1.0);
    Replay record;
    play.arrivals.key('o');
    play.beforePoll(7, record);
    play.arrivals.ctrlBreak();
    play.handOverBreak(1'500, record);
    EXPECT_EQ(record.items,
              (std::vector<InputItem>{{7, Kind::key, 'o'}, {8, Kind::ctrlBreak, 0, 1'500}}));
}

TEST(LivePlay, NothingTypedReachesAWatchedReplay) {
    Play play(false, 1.0);
    Replay record;
    play.arrivals.key('o');
    play.beforePoll(1, record);
    play.arrivals.ctrlBreak();
    play.handOverBreak(10, record);
    play.beforePoll(2, record);
    EXPECT_TRUE(record.items.empty());
}

TEST(LivePlay, WhatIsTypedWhilePausedIsDropped) {
    Play play(true, 1.0);
    play.arrivals.key('a');
    play.pause(Play::Pause::key);
    int waits = 0;
    play.holdWhilePaused(0, [&] {
        play.arrivals.key('b');
        if (++waits == 3) {
            play.togglePause();
        }
    });
    Replay record;
    play.beforePoll(1, record);
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(record.items, (std::vector<InputItem>{{1, Kind::key, 'a'}}));
}

TEST(LivePlay, TheHelpTakesThePlaceOfAPauseAndAnAwayHostWaitsForItsReturn) {
    Play play(true, 1.0);
    play.pause(Play::Pause::away);
    play.toggleHelp();
    EXPECT_EQ(play.pausedBy(), Play::Pause::help);
    play.resume(Play::Pause::away);  // the help stays
    EXPECT_EQ(play.pausedBy(), Play::Pause::help);
    play.toggleHelp();
    EXPECT_EQ(play.pausedBy(), std::nullopt);
}

TEST(LivePlay, TheGameOverPanelTakesSpaceEnterOrEscAndTheNextRunStartsAtPollOne) {
    struct Case {
        std::vector<std::uint8_t> typed;
        bool another;
    };
    for (const Case& c :
         {Case{{'x', ' '}, true}, Case{{'\r'}, true}, Case{{'y', 27, ' '}, false}}) {
        Play play(true, 1.0);
        Replay record;
        play.beforePoll(500, record);
        bool typed = false;
        const bool another =
            play.answerAnotherGame(GameOverPanel{},
                                   [&](const std::vector<std::string>&) {
                                       for (const std::uint8_t key :
                                            typed ? std::vector<std::uint8_t>{} : c.typed) {
                                           play.arrivals.key(key);
                                       }
                                       typed = true;
                                   })
                .another;
        EXPECT_EQ(another, c.another);
        EXPECT_EQ(play.nextPoll(), another ? 1 : 501);
        play.beforePoll(1, record);
        if (another) {
            EXPECT_EQ(record.items, (std::vector<InputItem>{{1, Kind::key, c.typed.back()}}));
        } else {
            EXPECT_TRUE(record.items.empty());
        }
    }
}

// A game that made the hall of fame asks for a name: what is typed shows in its line and is kept
// however the panel is left; nothing of it reaches the next game.
TEST(LivePlay, TheGameOverPanelTakesANameAsItIsTyped) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> typed;  // at the first wait
        std::uint8_t answer;              // at the second; 0: the host is closed instead
        const char* shown;                // the name line at the second wait
        const char* kept;
    };
    const std::vector<Case> cases{
        {"initials", {'a', 'B', '7'}, '\r', "Name: aB7_", "aB7"},
        {"backspace", {'x', 'y', 8, 'z'}, ' ', "Name: xz_", "xz"},
        {"backspaceOnNothing", {8, 'q'}, 27, "Name: q_", "q"},
        {"notNameCharacters", {'#', '/', 200, '-', '.', '_'}, ' ', "Name: -.__", "-._"},
        {"twelveAtMost",
         {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N'},
         0,
         "Name: ABCDEFGHIJKL_",
         "ABCDEFGHIJKL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play play(true, 1.0);
        std::vector<std::vector<std::string>> shown;
        const GameOverAnswer answer =
            play.answerAnotherGame(GameOverPanel{{"GAME OVER", "Name: ", "Esc: quit"}, 1},
                                   [&](const std::vector<std::string>& lines) {
                                       shown.push_back(lines);
                                       if (shown.size() == 1) {
                                           for (const std::uint8_t key : c.typed) {
                                               play.arrivals.key(key);
                                           }
                                       } else if (c.answer == 0) {
                                           play.close();
                                       } else {
                                           play.arrivals.key(c.answer);
                                       }
                                   });
        const bool another = c.answer == ' ' || c.answer == '\r';
        EXPECT_EQ(answer.another, another);
        EXPECT_EQ(answer.name, c.kept);
        ASSERT_EQ(shown.size(), 2U);
        EXPECT_EQ(shown[0], (std::vector<std::string>{"GAME OVER", "Name: _", "Esc: quit"}));
        EXPECT_EQ(shown[1], (std::vector<std::string>{"GAME OVER", c.shown, "Esc: quit"}));
        Replay record;
        play.beforePoll(1, record);
        const std::vector<InputItem> next =
            another ? std::vector<InputItem>{{1, Kind::key, c.answer}} : std::vector<InputItem>{};
        EXPECT_EQ(record.items, next);
    }
}

// The hall of fame shown over the panel takes what is typed until it goes again.
TEST(LivePlay, TheHallOfFameOverTheGameOverPanelTakesWhatIsTyped) {
    Play play(true, 1.0);
    int waits = 0;
    const GameOverAnswer answer =
        play.answerAnotherGame(GameOverPanel{{"Name: "}, 0}, [&](const std::vector<std::string>&) {
            switch (++waits) {
                case 1:
                    play.toggleFame();
                    play.arrivals.key('a');
                    play.arrivals.key(' ');
                    break;
                case 2:
                    play.toggleFame();
                    play.arrivals.key('b');
                    break;
                default:
                    play.arrivals.key(27);
            }
        });
    EXPECT_EQ(waits, 3);
    EXPECT_FALSE(answer.another);
    EXPECT_EQ(answer.name, "b");
}

// Without a name line, what is typed before the answer is only dropped.
TEST(LivePlay, APanelThatAsksNoNameTakesNone) {
    Play play(true, 1.0);
    const GameOverAnswer answer = play.answerAnotherGame(
        GameOverPanel{{"GAME OVER"}, std::nullopt}, [&](const std::vector<std::string>& lines) {
            EXPECT_EQ(lines, std::vector<std::string>{"GAME OVER"});
            play.arrivals.key('a');
            play.arrivals.key(' ');
        });
    EXPECT_TRUE(answer.another);
    EXPECT_EQ(answer.name, "");
}

TEST(LivePlay, AClosedHostEndsTheRunAtItsVirtualTime) {
    Play play(true, 1.0);
    Replay record;
    play.endIfClosing(10, record);
    play.close();
    EXPECT_THROW(play.endIfClosing(25, record), ProgramEnd);
    EXPECT_EQ(record.closedAt_ns, 25);
}

TEST(LivePlay, TheViewersKeysSeekPauseAndStop) {
    Play play(false, 1.0);
    play.watch(WatchKey::back, true, false, 0);
    play.watch(WatchKey::back, true, true, 0);  // held, it repeats
    play.watch(WatchKey::back, false, false, 0);
    play.watch(WatchKey::end, true, false, 0);
    play.watch(WatchKey::pause, true, false, 0);
    play.watch(WatchKey::pause, true, true, 0);  // a held Space pauses once
    EXPECT_EQ(play.takeSeek(), PlayerHost::Seek::back);
    EXPECT_EQ(play.takeSeek(), PlayerHost::Seek::back);
    EXPECT_EQ(play.takeSeek(), PlayerHost::Seek::end);
    EXPECT_EQ(play.takeSeek(), std::nullopt);
    EXPECT_EQ(play.pausedBy(), Play::Pause::key);
    EXPECT_FALSE(play.closing());
    play.watch(WatchKey::stop, true, false, 0);
    EXPECT_TRUE(play.closing());
}

// A held key's repeats pile up while a long seek runs: they are one seek, taken once it lands.
TEST(LivePlay, RepeatsThatComeWhileOneWaitsAreThatOneSeek) {
    Play play(false, 1.0);
    play.watch(WatchKey::back, true, false, 0);
    EXPECT_EQ(play.takeSeek(), PlayerHost::Seek::back);  // the seek runs, and meanwhile:
    for (int repeat = 0; repeat < 40; ++repeat) {
        play.watch(WatchKey::back, true, true, 0);
    }
    EXPECT_EQ(play.takeSeek(), PlayerHost::Seek::back);
    EXPECT_EQ(play.takeSeek(), std::nullopt);
    // Presses are each their own, and so are the repeats of another key between them.
    play.watch(WatchKey::forward, true, true, 0);
    play.watch(WatchKey::back, true, true, 0);
    play.watch(WatchKey::forward, true, true, 0);
    play.watch(WatchKey::forward, true, false, 0);
    play.watch(WatchKey::forward, true, false, 0);
    EXPECT_EQ(play.takeSeek(), PlayerHost::Seek::forward);
    EXPECT_EQ(play.takeSeek(), PlayerHost::Seek::back);
    EXPECT_EQ(play.takeSeek(), PlayerHost::Seek::forward);
    EXPECT_EQ(play.takeSeek(), PlayerHost::Seek::forward);
    EXPECT_EQ(play.takeSeek(), PlayerHost::Seek::forward);
    EXPECT_EQ(play.takeSeek(), std::nullopt);
}

// At a watched replay's end Space watches it again from poll 1, and so do Left and Home, whose
// seek is still to take from there; Right and End have nowhere to go, and a stop leaves. A viewer
// who stopped before the end is not asked.
TEST(LivePlay, TheEndOfAReplayTakesSpaceASeekBackOrAStop) {
    using Seek = PlayerHost::Seek;
    struct Case {
        const char* name;
        std::vector<WatchKey> pressed;
        bool stoppedBefore;
        bool again;
        std::optional<Seek> seek;
    };
    for (const Case& c : {
             Case{"Space", {WatchKey::forward, WatchKey::pause}, false, true, std::nullopt},
             Case{"Left", {WatchKey::end, WatchKey::back}, false, true, Seek::back},
             Case{"Home", {WatchKey::start}, false, true, Seek::start},
             Case{"Esc", {WatchKey::forward, WatchKey::stop}, false, false, std::nullopt},
             Case{"StoppedBefore", {WatchKey::pause}, true, false, std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        Play play(false, 1.0);
        Replay record;
        play.beforePoll(500, record);
        if (c.stoppedBefore) {
            play.watch(WatchKey::stop, true, false, 0);
        }
        int waits = 0;
        const bool again = play.answerWatchAgain([&] {
            ++waits;
            for (const WatchKey key : c.pressed) {
                play.watch(key, true, false, 0);
            }
        });
        EXPECT_EQ(again, c.again);
        EXPECT_EQ(waits, c.stoppedBefore ? 0 : 1);
        EXPECT_EQ(play.nextPoll(), again ? 1 : 501);
        EXPECT_EQ(play.takeSeek(), c.seek);
        EXPECT_EQ(play.takeSeek(), std::nullopt);
        EXPECT_EQ(play.pausedBy(), std::nullopt);
    }
}

}  // namespace
}  // namespace frondel
