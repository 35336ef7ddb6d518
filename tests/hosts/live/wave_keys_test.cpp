// The keys a wave gives the host, as the window and the page share them: Esc pauses during a
// wave and lets a held game go on, and with confirm_quit the quit key asks before the game gets it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/replay.h"
#include "hosts/live/play.h"

namespace frondel {
namespace {

using Kind = InputItem::Kind;
using live::GameStatus;
using live::Play;
using Stage = GameStatus::Stage;

constexpr std::uint8_t esc = 27;
constexpr std::uint8_t quitKey = 'i';

Play& at(Play& play, Stage stage) {
    play.setStatus({.stage = stage, .score = 0, .wave = 1, .returnsLeft = 5, .best = 0});
    return play;
}

std::vector<InputItem> handedOver(Play& play, std::int64_t poll) {
    Replay record;
    play.beforePoll(poll, record);
    return record.items;
}

TEST(WaveKeys, EscPausesOnlyDuringAWaveAndIsTheGamesKeyElsewhere) {
    struct Case {
        const char* name;
        Stage stage;
        bool pauses;
    };
    for (const Case& c : {Case{"title", Stage::title, false}, Case{"wave", Stage::wave, true},
                          Case{"bonus", Stage::bonus, false}, Case{"over", Stage::over, false}}) {
        SCOPED_TRACE(c.name);
        Play play(true, 1.0);
        at(play, c.stage).arrivals.key(esc);
        if (c.pauses) {
            EXPECT_EQ(play.pausedBy(), Play::Pause::key);
            EXPECT_EQ(play.pausePanel(),
                      (std::vector<std::string>{"PAUSED", "Pause or Esc: go on"}));
            EXPECT_TRUE(handedOver(play, 3).empty());
        } else {
            EXPECT_EQ(play.pausedBy(), std::nullopt);
            EXPECT_EQ(handedOver(play, 3), (std::vector<InputItem>{{3, Kind::key, esc}}));
        }
    }
}

// What came before the Esc still reaches the game; what was typed while held does not, and the
// Esc that lets the game go on reaches it neither, at the title as in a wave.
TEST(WaveKeys, EscLetsAHeldGameGoOnInEveryStage) {
    for (const Stage stage : {Stage::title, Stage::wave, Stage::bonus}) {
        Play play(true, 1.0);
        at(play, stage).arrivals.key('o');
        play.pause(Play::Pause::key);
        int waits = 0;
        play.holdWhilePaused(0, [&] { play.arrivals.key(++waits == 2 ? esc : 'p'); });
        EXPECT_EQ(waits, 2);
        EXPECT_EQ(play.pausedBy(), std::nullopt);
        EXPECT_EQ(handedOver(play, 9), (std::vector<InputItem>{{9, Kind::key, 'o'}}));
    }
}

TEST(WaveKeys, EscClosesTheControlsAsF1Does) {
    Play play(true, 1.0);
    at(play, Stage::title).toggleHelp();
    play.arrivals.key(esc);
    EXPECT_EQ(play.pausedBy(), std::nullopt);
    EXPECT_TRUE(handedOver(play, 1).empty());
}

// "o", then the quit key, which asks; what is typed while the question stands (a "p") is no
// answer and goes nowhere; then the answer.
TEST(WaveKeys, TheQuitKeyAsksAndTheRecordHoldsItOnlyAfterYes) {
    struct Case {
        const char* name;
        std::uint8_t answer;
        std::vector<InputItem> record;
    };
    for (const Case& c :
         {Case{"yes", 'y', {{4, Kind::key, 'o'}, {4, Kind::key, quitKey}}},
          Case{"capital yes", 'Y', {{4, Kind::key, 'o'}, {4, Kind::key, quitKey}}},
          Case{"quit key again", quitKey, {{4, Kind::key, 'o'}, {4, Kind::key, quitKey}}},
          Case{"no", 'n', {{4, Kind::key, 'o'}}}, Case{"Esc", esc, {{4, Kind::key, 'o'}}},
          Case{"Space, a touch screen's start", ' ', {{4, Kind::key, 'o'}}}}) {
        SCOPED_TRACE(c.name);
        Play play(true, 1.0);
        play.askBeforeQuit(quitKey);
        at(play, Stage::wave).arrivals.key('o');
        play.arrivals.key(quitKey);
        EXPECT_EQ(play.pausedBy(), Play::Pause::quit);
        EXPECT_EQ(play.pausePanel(), (std::vector<std::string>{"Quit? y / n"}));
        int waits = 0;
        play.holdWhilePaused(0, [&] { play.arrivals.key(++waits == 1 ? 'p' : c.answer); });
        EXPECT_EQ(waits, 2);
        EXPECT_EQ(play.pausedBy(), std::nullopt);
        EXPECT_EQ(handedOver(play, 4), c.record);
    }
}

TEST(WaveKeys, TheQuitKeyQuitsAtOnceWithoutTheSettingOrOutsideAWave) {
    struct Case {
        const char* name;
        bool asks;
        Stage stage;
    };
    for (const Case& c : {Case{"setting off, wave", false, Stage::wave},
                          Case{"setting on, title", true, Stage::title},
                          Case{"setting on, bonus", true, Stage::bonus}}) {
        SCOPED_TRACE(c.name);
        Play play(true, 1.0);
        play.askBeforeQuit(c.asks ? quitKey : 0);
        at(play, c.stage).arrivals.key(quitKey);
        EXPECT_EQ(play.pausedBy(), std::nullopt);
        EXPECT_EQ(handedOver(play, 2), (std::vector<InputItem>{{2, Kind::key, quitKey}}));
    }
}

// The pause key while the question stands takes it back, as "n" does.
TEST(WaveKeys, ThePauseKeyTakesTheQuestionBack) {
    Play play(true, 1.0);
    play.askBeforeQuit(quitKey);
    at(play, Stage::wave).arrivals.key(quitKey);
    play.holdWhilePaused(0, [&] { play.togglePause(); });
    EXPECT_TRUE(handedOver(play, 5).empty());
}

// A new game starts at its title: until the runner says otherwise, Esc is the game's key.
TEST(WaveKeys, ANewGameStartsAtTheTitle) {
    Play play(true, 1.0);
    at(play, Stage::wave).beginGame({});
    EXPECT_EQ(play.status().stage, Stage::title);
    play.arrivals.key(esc);
    EXPECT_EQ(handedOver(play, 1), (std::vector<InputItem>{{1, Kind::key, esc}}));
}

}  // namespace
}  // namespace frondel
