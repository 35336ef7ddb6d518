/*
 * Opens a run's output files before the game, hands out the observers that fill some of them
 * during it, and commits them after it. Later steps go by which optionals open() has filled, so it
 * has to run first, and again before each further game.
 */
#include "runner/run_outputs.h"

#include <utility>

#include "files/folders.h"
#include "record/png_file.h"
#include "record/recordings.h"
#include "record/replay_file.h"

namespace frondel {

void RunOutputs::open() {
    for (const auto& [path, file] : {std::pair{&options_.recordPath, &recordFile_},
                                     {&options_.eventsPath, &eventsFile_},
                                     {&options_.finalScreenshotPath, &finalPictureFile_}}) {
        if (*path) {
            // On a repeated call, emplace destroys the earlier file object before it opens the
            // path anew.
            file->emplace(**path);
        }
    }
    if (eventsFile_) {
        // The log was built on the file object just replaced, so it is rebuilt with it.
        events_.emplace(*eventsFile_);
    }
    for (const ScreenshotRequest& request : options_.screenshots) {
        checkWritable(request.path);
    }
}

void RunOutputs::observe(ObserverList& observers) {
    if (!options_.screenshots.empty()) {
        observers.add(screenshots_);
    }
    if (events_) {
        observers.add(*events_);
    }
}

void RunOutputs::write(const Outcome& outcome, const Replay& record, bool keep,
                       const std::tm& began, Problems& problems) {
    if (recordFile_) {
        // If write throws a FileError, commit is skipped and the problem noted.
        problems.attempt([&] {
            recordFile_->write(formatReplay(record));
            recordFile_->commit();
        });
    }
    if (keep) {
        problems.attempt([&] { saveRecording(recordingsFolder(), began, record); });
    }
    if (finalPictureFile_) {
        problems.attempt([&] {
            finalPictureFile_->write(encodePng(outcome.finalScreen));
            finalPictureFile_->commit();
        });
    }
    if (events_) {
        // The summary has to reach the log before its file is committed.
        events_->finish(outcome.summary);
        problems.attempt([&] { eventsFile_->commit(); });
    }
}

void RunOutputs::reportPictures(Problems& problems) const {
    problems.add(screenshots_.failures());
    problems.add(screenshots_.missed());
}

}  // namespace frondel
