#include "runner/run.h"

#include <exception>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/program.h"
#include "files/best_score.h"
#include "files/folders.h"
#include "files/messages.h"
#include "hosts/live/clock.h"
#include "hosts/live/signals.h"
#include "record/event_log.h"
#include "record/png_file.h"
#include "record/recordings.h"
#include "record/replay_file.h"
#include "record/screenshots.h"
#include "runner/hall_of_fame.h"
#include "runner/live_host.h"
#include "runner/program.h"
#include "runner/status_feed.h"
#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel {

namespace {

// A number as the game prints it, without the blanks around it.
std::string trimmedNumber(double number) {
    const std::string text = numberText(number);
    return text.substr(1, text.size() - 2);
}

struct Outcome {
    ProgramEnd end;
    RunSummary summary;
    Screen finalScreen;
    bool failed = false;   // the run broke off with a failure of the machine, not a game's end
    bool written = false;  // its files are written
};

class Run {
  public:
    Run(const Options& options, const Program& program)
        : options_(options), program_(program), screenshots_(options.screenshots) {}

    int execute();

  private:
    Replay inputRecord() const;
    void openOutputs();
    void makeHost();
    Outcome play();
    Outcome playOnce();
    bool anotherGame(Outcome& outcome);
    bool demoGivesWay(const Outcome& outcome);
    void newGame();
    bool keepsRecording() const;
    std::vector<std::string> gameOverPanel(const RunSummary& summary);
    void finish(const Outcome& outcome);
    void checkRecordedEnd(const Outcome& outcome);
    void attempt(const auto& write);
    void keepBestScore();
    void reportProblems();

    const Options& options_;
    const Program& program_;
    Replay record_;
    // The close time of the replay played, as its file gives it; the window writes its own into
    // the record when the viewer closes it first.
    std::optional<std::int64_t> replayClosedAt_ns_;
    std::tm began_ = localTimeNow();  // when the game began, which names its recording
    std::optional<OutputFile> recordFile_;
    std::optional<OutputFile> eventsFile_;
    std::optional<OutputFile> finalPictureFile_;
    std::optional<EventLog> events_;
    Screenshots screenshots_;
    std::vector<std::string> problems_;
    bool anyProblem_ = false;
    // What the game runs on, and what the live host offers around it.
    LiveHost host_;
    bool demo_ = false;  // while the autoplayer plays
    // A game of the player's own in the window, kept in the recordings folder.
    bool playersGame_ = false;
    Replay watchedRecord_;  // the replay as read, for each time it starts again from a seek
    std::optional<BestScore> bestScore_;
};

int Run::execute() {
    try {
        record_ = inputRecord();
        replayClosedAt_ns_ = record_.closedAt_ns;
        if (options_.playPath && !record_.ending) {
            complain(*options_.playPath +
                     ": a version 1 replay, without an end item: it may be incomplete");
        }
        openOutputs();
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
    host_ = LiveHost{};
    if (!outcome.written) {
        finish(outcome);
    }
    keepBestScore();
    reportProblems();
    if (outcome.end.reason == EndReason::error && !outcome.failed) {
        return exitErrorStop;
    }
    return !anyProblem_ && !outcome.failed ? exitGameEnded : exitFileProblem;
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
        openOutputs();
    } catch (const FileError& error) {
        problems_.emplace_back(error.what());
        opened = false;
    }
    reportProblems();
    if (!opened || !host_.offerAnotherGame(outcome.finalScreen, gameOverPanel(outcome.summary))) {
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
    screenshots_ = Screenshots(options_.screenshots);
}

std::vector<std::string> Run::gameOverPanel(const RunSummary& summary) {
    if (!bestScore_) {
        bestScore_.emplace(dataFolder() / "best-score");
    }
    std::string problem;
    const bool beaten = bestScore_->record(summary.score, problem);
    if (!problem.empty()) {
        complain(problem);
    }
    std::string fameProblem;
    const std::string fame = enterFromGameOver(record_, static_cast<std::int64_t>(summary.score),
                                               summary.wave, began_, fameProblem);
    // A game that could not be entered is a file that could not be written.
    if (!fameProblem.empty()) {
        complain(fameProblem);
        anyProblem_ = true;
    }
    return {
        "GAME OVER",
        "",
        "Score " + trimmedNumber(summary.score) + "   Wave " + std::to_string(summary.wave),
        beaten ? "A new best score!" : "Best " + trimmedNumber(bestScore_->best()),
        // In place of the blank line: the keys' lines stay where the player knows them.
        fame,
        "Space or Enter: play again",
        "Esc: quit",
    };
}

// A best score that could not be written at its game's end has a last chance as the program
// ends; one still not written then is a file that could not be written.
void Run::keepBestScore() {
    std::string problem;
    if (bestScore_ && !bestScore_->flush(problem)) {
        problems_.push_back("the best score " + trimmedNumber(bestScore_->best()) +
                            " is not kept: " + problem);
    }
}

void Run::reportProblems() {
    for (const std::string& problem : problems_) {
        complain(problem);
    }
    anyProblem_ = anyProblem_ || !problems_.empty();
    problems_.clear();
}

Replay Run::inputRecord() const {
    if (options_.playPath) {
        return readReplayFile(*options_.playPath);
    }
    Replay record;
    record.clock_ticks = options_.clockTicks ? *options_.clockTicks : live::clockTicksNow();
    return record;
}

// Opened before the game rather than after it, so that a typo in a path or a file that another
// game is writing loses no game. The pictures taken during the run are only checked: they are
// written as the run reaches them.
void Run::openOutputs() {
    for (const auto& [path, file] : {std::pair{&options_.recordPath, &recordFile_},
                                     {&options_.eventsPath, &eventsFile_},
                                     {&options_.finalScreenshotPath, &finalPictureFile_}}) {
        if (*path) {
            file->emplace(**path);
        }
    }
    if (eventsFile_) {
        events_.emplace(*eventsFile_);
    }
    for (const ScreenshotRequest& request : options_.screenshots) {
        checkWritable(request.path);
    }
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

// A seek back in a watched replay plays it again from its start, outputs and all.
Outcome Run::play() {
    for (;;) {
        try {
            return playOnce();
        } catch (const SeekBack&) {
            record_ = watchedRecord_;
            attempt([&] { openOutputs(); });
            screenshots_ = Screenshots(options_.screenshots);
        }
    }
}

Outcome Run::playOnce() {
    Display display(*host_.host, record_);
    if (host_.follow) {
        host_.follow(display);
    }
    ObserverList observers;
    if (!options_.screenshots.empty()) {
        observers.add(screenshots_);
    }
    if (events_) {
        observers.add(*events_);
    }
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
        problems_.push_back(std::string("the run broke off: ") + error.what());
        outcome.end = ProgramEnd{EndReason::error};
        outcome.failed = true;
    }
    outcome.summary = {outcome.end.reason, display.pollCount(), game.score, waveNumber(game)};
    outcome.finalScreen = display.screen();
    return outcome;
}

// A game the player played in the window; a watched replay, a headless run and the autoplayer's
// play are not kept.
bool Run::keepsRecording() const {
    return options_.recordGames && playersGame_;
}

// A file that cannot be written is reported, and the others are still written.
void Run::attempt(const auto& write) {
    try {
        write();
    } catch (const FileError& error) {
        problems_.emplace_back(error.what());
    }
}

void Run::finish(const Outcome& outcome) {
    if (outcome.end.reason == EndReason::error && !outcome.failed) {
        std::cerr << errorStopLine(outcome.end.errorCode, outcome.end.errorPosition) << "\n";
    }
    // A run that broke off for a failure of the machine has no end that a replay reaches; a
    // watched replay keeps the end it was read with, which it is checked against.
    if (!options_.playPath && !outcome.failed) {
        record_.ending = RecordedEnd{outcome.end.reason, outcome.summary.polls};
    }
    if (recordFile_) {
        attempt([&] {
            recordFile_->write(formatReplay(record_));
            recordFile_->commit();
        });
    }
    if (keepsRecording()) {
        attempt([&] { saveRecording(recordingsFolder(), began_, record_); });
    }
    if (finalPictureFile_) {
        attempt([&] {
            finalPictureFile_->write(encodePng(outcome.finalScreen));
            finalPictureFile_->commit();
        });
    }
    if (events_) {
        events_->finish(outcome.summary);
        attempt([&] { eventsFile_->commit(); });
    }
    if (options_.playPath) {
        checkRecordedEnd(outcome);
    }
    if (options_.headless && !(std::cout << endJson(outcome.summary) << std::endl)) {
        problems_.emplace_back("cannot write the end line to standard output");
    }
    problems_.insert(problems_.end(), screenshots_.failures().begin(),
                     screenshots_.failures().end());
    for (std::string& missed : screenshots_.missed()) {
        problems_.push_back(std::move(missed));
    }
    // The program is told apart from the host, which goes before the last game's files are
    // written.
    if (program_.ended && !options_.headless) {
        program_.ended(endJson(outcome.summary), record_, outcome.finalScreen);
    }
}

// A replay plays to the end its end item states; another end means that the file was cut short or
// changed. A run that the viewer stopped first, by closing the window or by --max-polls, is not
// held to it.
void Run::checkRecordedEnd(const Outcome& outcome) {
    if (!record_.ending || outcome.failed) {
        return;
    }
    const RecordedEnd& recorded = *record_.ending;
    const RecordedEnd played{outcome.end.reason, outcome.summary.polls};
    const bool closedByViewer =
        played.reason == EndReason::closed && record_.closedAt_ns != replayClosedAt_ns_;
    const bool stoppedByPollLimit = played.reason == EndReason::limit && options_.maxPolls &&
                                    played.polls == *options_.maxPolls &&
                                    recorded.polls > played.polls;
    if (played != recorded && !closedByViewer && !stoppedByPollLimit) {
        problems_.push_back(*options_.playPath + ": the replay ran to '" + endItem(played) +
                            "', but the file ends with '" + endItem(recorded) +
                            "': it is damaged or cut short");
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
    return Run(resolved, program).execute();
}

}  // namespace frondel
