#include "checks/game_harness.h"

#include <algorithm>

#include "checks/game_input.h"
#include "checks/play_watch.h"
#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel {

namespace {

// Hands the fuzzed items to the record at their polls, as a live host would, so that the
// autoplayer's keys, appended at the same polls, keep the record in poll order.
class ScriptedKeyboard final : public RunObserver {
  public:
    ScriptedKeyboard(const std::vector<InputItem>& items, Replay& record)
        : items_(items), record_(record) {}

    void beforePoll(std::int64_t poll, const Screen& /*screen*/) override {
        while (next_ < items_.size() && items_[next_].poll <= poll) {
            record_.items.push_back(items_[next_++]);
        }
    }

  private:
    const std::vector<InputItem>& items_;
    Replay& record_;
    std::size_t next_ = 0;
};

}  // namespace

std::optional<std::string> checkFuzzedGame(std::span<const std::uint8_t> bytes) {
    const FuzzedGame fuzzed = decodeFuzzedGame(bytes, fuzzedGamePolls);
    const std::int64_t lastItem = fuzzed.items.empty() ? 0 : fuzzed.items.back().poll;
    HeadlessRun run(fuzzed.start, std::min(fuzzedGamePolls, lastItem + fuzzedGameTail));
    PlayWatch watch(run.game, run.record);
    ScriptedKeyboard keyboard(fuzzed.items, run.record);
    Autoplayer autoplayer(run.game, run.record);
    ObserverList withAutoplayer{&keyboard, &autoplayer, &watch};
    if (fuzzed.autoplay) {
        run.display.setObserver(&withAutoplayer);
    } else {
        // Played by the fuzzed keys alone, the game is fed as a replay is: the whole record from
        // the start, so that a Ctrl+Break pressed between two polls can act at a print before its
        // poll.
        run.record.items = fuzzed.items;
        run.display.setObserver(&watch);
    }
    watch.finish(run.run());
    return watch.problem();
}

}  // namespace frondel
