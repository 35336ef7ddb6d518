#include "runner/run.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/program.h"
#include "files/folders.h"
#include "files/messages.h"
#include "hosts/live/clock.h"
#include "hosts/live/signals.h"
#include "record/event_log.h"
#include "record/recordings.h"
#include "record/replay_file.h"
#include "runner/game_over.h"
#include "runner/live_host.h"
#include "runner/outcome.h"
#include "runner/problems.h"
#include "runner/program.h"
#include "runner/recorded_end.h"
#include "runner/run_outputs.h"
#include "runner/status_feed.h"
#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel {

namespace {

class Run {
  public:
    Run(const Options& options, const Program& program)
        : options_(options), program_(program), outputs_(options) {}

    // `watchNext` receives the replay the player chose in the hall of fame to watch next.
    int execute(std::optional<std::string>& watchNext);

  private:
    Replay inputRecord() const;
    void makeHost();
    Outcome play();
    Outcome playOnce();
    bool watchAgain(Outcome& outcome);
    bool closedByViewer(const Outcome& outcome) const;
    bool anotherGame(Outcome& outcome);
    bool demoGivesWay(const Outcome& outcome);
    void newGame();
    bool keepsRecording() const;
    void finish(const Outcome& outcome);

    const Options& options_;
    const Program& program_;
    Replay record_;
    // The close time of the replay played, as its file gives it; the window writes its own into
    // the record when the viewer closes it first.
    std::optional<std::int64_t> replayClosedAt_ns_;
    std::tm began_ = localTimeNow();  // when the game began, which names its recording
    RunOutputs outputs_;
    Problems problems_;
    // What the game runs on, and what the live host offers around it.
    LiveHost host_;
    bool demo_ = false;  // while the autoplayer plays
    // A game of the player's own in the window, kept in the recordings folder.
    bool playersGame_ = false;
    Replay watchedRecord_;  // the replay as read, for each time it starts again from a seek
    GameOver gameOver_;
};

int Run::execute(std::optional<std::string>& watchNext) {
    try {
        record_ = inputRecord();
        replayClosedAt_ns_ = record_.closedAt_ns;
        if (options_.playPath && !record_.ending) {
            complain(*options_.playPath +
                     ": a version 1 replay, without an end item: it may be incomplete");
        }
        outputs_.open();
        // The window closes at once and the files follow; a second Ctrl+C or SIGTERM meanwhile
        // must not cut them short.
        if (!options_.headless) {
            live::catchEndSignalsUntilExit();
        }
        makeHost();
    } catch (const FileError& error) {
        complain(error.what());
        return exitFileProblem;
    } catch (const HostError& error) {
        complain(error.what());
        return exitFileProblem;
    }
    Outcome outcome = play();
    while (anotherGame(outcome)) {
        outcome = play();
    }
    if (host_.lostDisplay) {
        if (const std::optional<std::string> display = host_.lostDisplay()) {
            complain("lost the connection to the display " + *display +
                     "; the run ends as if the window were closed");
        }
    }
    if (host_.replayToWatch) {
        watchNext = host_.replayToWatch();
    }
    host_ = LiveHost{};
    if (!outcome.written) {
        finish(outcome);
    }
    gameOver_.keepBestScore(problems_);
    problems_.report();
    if (outcome.end.reason == EndReason::error && !outcome.failed) {
        return exitErrorStop;
    }
    return !problems_.any() && !outcome.failed ? exitGameEnded : exitFileProblem;
}

// A game played live in the window that ends by the explosion is written at once, and the window
// offers another: a new clock reading, a new record, the files named on the command line written
// again for it. True when the player takes it.
bool Run::anotherGame(Outcome& outcome) {
    if (demoGivesWay(outcome)) {
        return true;
    }
    if (!host_.offerAnotherGame || outcome.end.reason != EndReason::explosion) {
        return false;
    }
    finish(outcome);
    outcome.written = true;
    // The next game's files are opened, and checked, before it is offered.
    bool opened = true;
    try {
        outputs_.open();
    } catch (const FileError& error) {
        problems_.add(error.what());
        opened = false;
    }
    problems_.report();
    if (!opened || !gameOver_.offer(host_.offerAnotherGame, outcome.finalScreen, outcome.summary,
                                    record_, began_, problems_)) {
        return false;
    }
    newGame();
    return true;
}

// The demonstration ends at the first thing the player types, and unless that leaves the
// program the player's own game starts in the same window. Its files are those of that game:
// the demonstration's are not written.
bool Run::demoGivesWay(const Outcome& outcome) {
    if (!demo_ || outcome.end.reason != EndReason::quit) {
        return false;
    }
    std::optional<LiveHost> game = host_.gameAfterDemo();
    if (!game) {
        return false;
    }
    host_ = std::move(*game);
    demo_ = false;
    playersGame_ = true;
    newGame();
    return true;
}

void Run::newGame() {
    record_ = Replay{};
    record_.clock_ticks = live::clockTicksNow();
    began_ = localTimeNow();
    outputs_.restartPictures();
}

Replay Run::inputRecord() const {
    if (options_.playPath) {
        return readReplayFile(*options_.playPath);
    }
    Replay record;
    record.clock_ticks = options_.clockTicks ? *options_.clockTicks : live::clockTicksNow();
    return record;
}

void Run::makeHost() {
    demo_ = options_.demo;
    if (options_.headless) {
        host_.host =
            headlessHost(options_.maxPolls.value_or(std::numeric_limits<std::int64_t>::max()));
        return;
    }
    host_ = makeLiveHost(options_, record_, program_.openPlayerHost);
    playersGame_ = static_cast<bool>(host_.offerAnotherGame);
    watchedRecord_ = record_;
}

// A seek back in a watched replay plays it again from its start, outputs and all, and so does
// the viewer who watches it again after its end.
Outcome Run::play() {
    for (;;) {
        try {
            Outcome outcome = playOnce();
            if (!watchAgain(outcome)) {
                return outcome;
            }
        } catch (const SeekBack&) {
        }
        record_ = watchedRecord_;
        problems_.attempt([&] { outputs_.open(); });
        outputs_.restartPictures();
    }
}

Outcome Run::playOnce() {
    Display display(*host_.host, record_);
    if (host_.follow) {
        host_.follow(display);
    }
    ObserverList observers;
    outputs_.observe(observers);
    GameState game;
    Autoplayer autoplayer(game, record_);
    if (demo_) {
        observers.add(autoplayer);
        display.forgetTakenInput();
    }
    std::optional<StatusFeed> status;
    if (host_.showStatus) {
        status.emplace(game, record_, host_.showStatus, keptBestScore());
        observers.add(*status);
    }
    display.setObserver(observers.forDisplay());
    Outcome outcome;
    try {
        outcome.end = runProgram(display, game);
    } catch (const std::exception& error) {
        problems_.add(std::string("the run broke off: ") + error.what());
        outcome.end = ProgramEnd{EndReason::error};
        outcome.failed = true;
    }
    outcome.summary = {outcome.end.reason, display.pollCount(), game.score, waveNumber(game)};
    outcome.finalScreen = display.screen();
    return outcome;
}

// A watched replay that played to its own end has its files written and its end told at once, as a
// game's at its game-over panel, and the viewer is asked whether to watch it again. One the viewer
// stopped is not asked: the window closes at once and the files follow.
bool Run::watchAgain(Outcome& outcome) {
    if (!host_.watchAgain || outcome.failed || closedByViewer(outcome)) {
        return false;
    }
    finish(outcome);
    outcome.written = true;
    problems_.report();
    return host_.watchAgain(outcome.finalScreen);
}

bool Run::closedByViewer(const Outcome& outcome) const {
    return stoppedByViewer(record_, outcome.end.reason, replayClosedAt_ns_);
}

// A game the player played in the window; a watched replay, a headless run and the autoplayer's
// play are not kept.
bool Run::keepsRecording() const {
    return options_.recordGames && playersGame_;
}

void Run::finish(const Outcome& outcome) {
    if (outcome.end.reason == EndReason::error && !outcome.failed) {
        static_cast<void>(
            writeError(errorStopLine(outcome.end.errorCode, outcome.end.errorPosition) + "\n"));
    }
    // A run that broke off for a failure of the machine has no end that a replay reaches; a
    // watched replay keeps the end it was read with, which it is checked against.
    const RecordedEnd played{outcome.end.reason, outcome.summary.polls};
    if (!options_.playPath && !outcome.failed) {
        record_.ending = played;
    }
    outputs_.write(outcome, record_, keepsRecording(), began_, problems_);
    if (options_.playPath && !outcome.failed) {
        if (const std::optional<std::string> wrong =
                wrongEnd(record_, played, replayClosedAt_ns_, options_.maxPolls)) {
            problems_.add(*options_.playPath + ": " + *wrong);
        }
    }
    if (options_.headless && !writeOutput(endJson(outcome.summary) + "\n")) {
        problems_.add("cannot write the end line to standard output");
    }
    outputs_.reportPictures(problems_);
    // The program is told apart from the host, which goes before the last game's files are
    // written.
    if (program_.ended && !options_.headless) {
        program_.ended(endJson(outcome.summary), record_, outcome.finalScreen);
    }
}

}  // namespace

int runGame(const Options& options, const Program& program) {
    Options resolved = options;
    if (resolved.playLast) {
        const std::optional<std::filesystem::path> latest = latestRecording(recordingsFolder());
        if (!latest) {
            complain(
                "no game has been kept to watch yet: each game played in the window is kept "
                "in " +
                recordingsFolder().string());
            return exitFileProblem;
        }
        resolved.playPath = latest->string();
    }
    std::optional<std::string> watchNext;
    int status = Run(resolved, program).execute(watchNext);
    // A game chosen in the hall of fame is watched in a window of its own, without the files the
    // command line named for the run before it.
    while (watchNext) {
        Options watch = resolved;
        watch.demo = false;
        watch.presentation.liveKeys = false;
        watch.recordPath.reset();
        watch.clockTicks.reset();
        watch.screenshots.clear();
        watch.finalScreenshotPath.reset();
        watch.eventsPath.reset();
        watch.maxPolls.reset();
        watch.playPath = *std::exchange(watchNext, std::nullopt);
        status = std::max(status, Run(watch, program).execute(watchNext));
    }
    return status;
}

}  // namespace frondel
