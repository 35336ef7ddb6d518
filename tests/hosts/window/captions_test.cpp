// What the window writes over the picture, and in which order the lines stack, as the run stands.
#include "hosts/window/captions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace frondel {
namespace {

using live::GameStatus;
using window::Captions;
using window::Label;
using Place = Label::Place;

// Sets only the keys, the badge and whether keys are live; every other option keeps its default.
// The title lines expected below name o, p and i, the same keys as given here.
HostOptions shown(const std::string& badge, bool liveKeys) {
    HostOptions options;
    options.keys = {'o', 'p', ' ', 'i'};
    options.badge = badge;
    options.liveKeys = liveKeys;
    return options;
}

// One run: what is done to a fresh Captions and Play before the overlay is asked for once, and the
// full list of labels that must come back, in order.
struct Case {
    const char* name;
    const char* badge;
    bool liveKeys;
    bool capsLock;
    std::function<void(Captions&, live::Play&)> run;
    window::Labels expected;
};

// The label lists are compared as wholes, so a missing, an extra or a swapped line fails a case.
// Each case builds its own objects, so no notice or panel leaks into the next.
TEST(WindowCaptions, StackInTheirPlacesAsTheRunStands) {
    // The four numbers reappear in the expected line "SCORE 2035 WAVE 2 RETURNS 0 BEST 9000", in
    // this order.
    const GameStatus bonus{GameStatus::Stage::bonus, 2035, 2, 0, 9000};
    // Cases without a step still need a callable, because calling an empty std::function throws.
    const auto nothing = [](Captions&, live::Play&) {};
    for (const Case& c : {
             Case{"the title waits for its first key",
                  "",
                  true,
                  false,
                  nothing,
                  {{"Any key starts - o and p steer", Place::bottom},
                   {"i quits - F1 help - F2 hall of fame", Place::bottom}}},
             Case{"the first key taken",
                  "",
                  true,
                  false,
                  [](Captions&captions, live::Play&) { captions.firstKeyTaken(); },
                  {}},
             Case{"a badge leaves the title's help out",
                  "DEMO",
                  true,
                  false,
                  nothing,
                  {{"DEMO", Place::topRight}}},
             Case{"the demonstration gave way",
                  "DEMO",
                  true,
                  false,
                  [](Captions&captions, live::Play&) { captions.dropBadge(); },
                  {}},
             Case{"the bonus screen's hint under the HUD badge's line",
                  "REPLAY",
                  true,
                  true,
                  [&](Captions&captions, live::Play&play) {
                      // Both objects get the same status, since overlay() is asked of the captions
                      // but is handed the play as well.
                      play.setStatus(bonus);
                      captions.showStatus(bonus);
                      // The line break makes two labels, which stand first in the list. An hour is
                      // long enough that the notice cannot run out before the overlay is read.
                      captions.notify("SPEED x2\nsecond line", std::chrono::hours{1});
                  },
                  {{"SPEED x2", Place::topLeft},
                   {"second line", Place::topLeft},
                   {"REPLAY", Place::topRight},
                   {"Any key: next wave", Place::bottom},
                   {"SCORE 2035 WAVE 2 RETURNS 0 BEST 9000", Place::bottom},
                   {"CAPS LOCK", Place::topRight}}},
             Case{"a watched replay has neither hints nor CAPS LOCK",
                  "REPLAY",
                  false,
                  true,
                  [&](Captions&captions, live::Play&play) {
                      // Same status and Caps Lock as in the case before, but without live keys:
                      // "Any key: next wave" and "CAPS LOCK" go, while the score line stays.
                      play.setStatus(bonus);
                      captions.showStatus(bonus);
                      // The busy text comes after the badge and before the score line.
                      captions.setBusy("Seeking 22%");
                  },
                  {{"REPLAY", Place::topRight},
                   {"Seeking 22%", Place::centre},
                   {"SCORE 2035 WAVE 2 RETURNS 0 BEST 9000", Place::bottom}}},
             Case{"paused",
                  "-",
                  true,
                  false,
                  [](Captions&, live::Play&play) { play.togglePause(); },
                  {{"-", Place::topRight},
                   {"PAUSED", Place::centre},
                   {"Pause or Esc: go on", Place::centre}}},
             Case{"the game-over panel",
                  "-",
                  true,
                  false,
                  [](Captions&captions, live::Play&) {
                      // Each string becomes a centred label of its own, in the order given, and
                      // nothing is added to them.
                      captions.showPanel({"GAME OVER", "Space: again"});
                  },
                  {{"-", Place::topRight},
                   {"GAME OVER", Place::centre},
                   {"Space: again", Place::centre}}},
             Case{"the hall of fame over the game-over panel",
                  "-",
                  true,
                  false,
                  [](Captions&captions, live::Play&play) {
                      // Set first so that there is a panel to cover: its "GAME OVER" must not
                      // appear among the expected labels.
                      captions.showPanel({"GAME OVER"});
                      // With true, the captions add the line about watching a game after the lines
                      // given here.
                      captions.showFame({"HALL OF FAME", "1  9000 ann"}, true);
                      play.toggleFame();
                  },
                  {{"-", Place::topRight},
                   {"HALL OF FAME", Place::centre},
                   {"1  9000 ann", Place::centre},
                   {"1 to 9, 0: watch that game", Place::centre}}},
             Case{"a hall of fame without replays offers none",
                  "-",
                  true,
                  false,
                  [](Captions&captions, live::Play&play) {
                      // With false, the lines given are all that is shown.
                      captions.showFame({"HALL OF FAME"}, false);
                      play.toggleFame();
                  },
                  {{"-", Place::topRight}, {"HALL OF FAME", Place::centre}}},
             Case{"the game-over panel over the help",
                  "-",
                  true,
                  false,
                  [](Captions&captions, live::Play&play) {
                      // The help is opened before the panel arrives, and none of its lines may
                      // remain. With the hall of fame case above, this fixes the order: hall of
                      // fame over panel, panel over help.
                      play.toggleHelp();
                      captions.showPanel({"GAME OVER"});
                  },
                  {{"-", Place::topRight}, {"GAME OVER", Place::centre}}},
         }) {
        SCOPED_TRACE(c.name);
        // The same flag goes to the options here and to the play below, so that both agree on
        // whether keys are live.
        Captions captions(shown(c.badge, c.liveKeys));
        live::Play play(c.liveKeys, 1);
        c.run(captions, play);
        // A failed comparison does not stop the loop, so one run reports every case that differs.
        EXPECT_EQ(captions.overlay(play, c.capsLock).labels, c.expected);
    }
}

// The controls fill the centre at F1: the viewer's while a replay is watched, each with the
// flashing in force after them, and F2's hall of fame in both, as it opens in both.
TEST(WindowCaptions, TheHelpPanelIsTheControlsOfTheKeysInForce) {
    for (const bool liveKeys : {true, false}) {
        SCOPED_TRACE(liveKeys ? "playing" : "watching");
        Captions captions(shown("-", liveKeys));
        live::Play play(liveKeys, 1);
        play.toggleHelp();
        const window::Labels labels = captions.overlay(play, false).labels;
        // Guards the indexing below. Five is the badge, the heading, the F2 line and the two
        // closing lines; a shorter list ends the test here instead of reading out of range.
        ASSERT_GE(labels.size(), 5U);
        // Index 0 is the "-" badge, so the panel begins at 1.
        EXPECT_EQ(labels[1].text, liveKeys ? "CONTROLS" : "WATCHING A REPLAY");
        // Searched for, not indexed, so its row may differ between the two panels. The trailing
        // spaces count: this line and the two closing ones are all 27 characters wide, so centring
        // gives them the same left edge.
        EXPECT_NE(std::find(labels.begin(), labels.end(),
                            Label{"F2           hall of fame  ", Place::centre}),
                  labels.end());
        // "full" is what the default options give, as shown() leaves the flashing alone.
        EXPECT_EQ(labels[labels.size() - 2].text, "flashing     full          ");
        EXPECT_EQ(labels.back().text, "  set in frondel.conf      ");
        EXPECT_EQ(labels.back().place, Place::centre);
    }
}

// The bar is there only for a replay whose length is known: 80 of the 320 columns a quarter of
// the way through.
TEST(WindowCaptions, TheProgressBarStandsWhereTheReplayDoes) {
    Captions captions(shown("REPLAY", false));
    const live::Play play(false, 1);
    captions.standAt(1'000'000'000);
    // The position is known here and only the length is missing. The answer is -1 and not 0,
    // because a bar of 0 would still be drawn, just with nothing done.
    EXPECT_EQ(captions.overlay(play, false).progress_px, -1);
    captions.setLength(4'000'000'000);
    EXPECT_EQ(captions.overlay(play, false).progress_px, 80);
}

// The opening note stands in the corner from the start; a notice asks for a wake-up when its
// time is up, and no more once it is forgotten after that.
TEST(WindowCaptions, ANoticeStandsForItsTimeAndThenGoes) {
    HostOptions options = shown("-", true);
    options.openingNotice = "Flashes: flashing = reduced";
    // The notice has to be in the options before this, as the constructor is the only place the
    // captions get it from.
    Captions captions(options);
    const live::Play play(true, 1);
    // The notice comes ahead of the badge in the list, hence front().
    EXPECT_EQ(captions.overlay(play, false).labels.front(),
              (Label{"Flashes: flashing = reduced", Place::topLeft}));
    ASSERT_TRUE(captions.changesAt());
    // A time of zero is over by the next call, so the test need not sleep. The new notice also
    // replaces the opening one, which is gone from the labels below.
    captions.notify("SPEED x2", std::chrono::nanoseconds{0});
    // An expired notice is already left out here, before forgetIfOver() is called; that call is
    // what clears the wake-up.
    EXPECT_EQ(captions.overlay(play, false).labels, (window::Labels{{"-", Place::topRight}}));
    captions.forgetIfOver();
    EXPECT_FALSE(captions.changesAt());
}

}  // namespace
}  // namespace frondel
