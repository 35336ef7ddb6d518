// A watcher that holds a whole run to the rules every game must keep, whatever its input: the
// whole-picture invariant at every tick, returnsLeft never below 0, every slot in play Idle,
// Falling or Rebounding, slotCount growing by one a wave up to the 20 slots of the table, and an
// end that the input explains (no error stop; "quit" only from "i" in a tick, "break" only after
// a Ctrl+Break, "explosion" only after a bomb exploded).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "checks/whole_picture.h"
#include "core/game_state.h"
#include "display/host.h"

namespace frondel {

class PlayWatch final : public RunObserver {
  public:
    PlayWatch(const GameState& game, const Replay& record) : game_(game), record_(record) {}

    void beforePoll(std::int64_t poll, const Screen& screen) override;
    void onEvent(const GameEvent& event, std::int64_t polls) override;

    // Checks the end of the run; call it with what runProgram returned.
    void finish(const ProgramEnd& end);

    // The first rule broken, with the poll at which it was seen.
    const std::optional<std::string>& problem() const { return problem_; }
    int furthestWave() const { return furthestWave_; }
    std::int64_t ticksChecked() const { return ticksChecked_; }

  private:
    void checkTick(const Screen& screen);
    void fail(const std::string& what);

    const GameState& game_;
    const Replay& record_;
    WholePictureCheck picture_;
    Glance glance_;
    std::int64_t poll_ = 0;
    // From a wave's end to the first poll of the next wave's ticks: live bombs are already
    // erased there and the bonus line shows.
    bool betweenWaves_ = false;
    bool exploded_ = false;
    int furthestWave_ = 0;
    std::int64_t ticksChecked_ = 0;
    std::optional<std::string> problem_;
};

}  // namespace frondel
