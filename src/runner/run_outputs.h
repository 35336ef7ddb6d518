// The files a run writes for each game: those named on the command line (the record, the event
// log, the last picture, the pictures at polls) and the recording a player's game leaves.
#pragma once

#include <ctime>
#include <optional>

#include "cli/options.h"
#include "display/host.h"
#include "files/atomic_file.h"
#include "record/event_log.h"
#include "record/screenshots.h"
#include "runner/outcome.h"
#include "runner/problems.h"

namespace frondel {

class RunOutputs {
  public:
    explicit RunOutputs(const Options& options)
        : options_(options), screenshots_(options.screenshots) {}

    // Opened before the game rather than after it, so that a typo in a path or a file that
    // another game is writing loses no game. The pictures taken during the run are only checked:
    // they are written as the run reaches them. Throws FileError.
    void open();
    // The pictures at polls are taken again, for a game that starts from its first poll.
    void restartPictures() { screenshots_ = Screenshots(options_.screenshots); }

    // The observers that write the pictures at polls and the event log as the game goes.
    void observe(ObserverList& observers);

    // Writes the game's files, `record` with its end; the recording too when `keep`, named by
    // when the game began. What cannot be written goes to `problems`.
    void write(const Outcome& outcome, const Replay& record, bool keep, const std::tm& began,
               Problems& problems);
    // The pictures at polls that could not be written or were never reached.
    void reportPictures(Problems& problems) const;

  private:
    const Options& options_;
    std::optional<OutputFile> recordFile_;
    std::optional<OutputFile> eventsFile_;
    std::optional<OutputFile> finalPictureFile_;
    std::optional<EventLog> events_;
    Screenshots screenshots_;
};

}  // namespace frondel
