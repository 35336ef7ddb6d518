// Plays games generated from seeds and prints, for each, its event log, its end and a hash of its
// final picture: built natively and for node, the two outputs must be the same, byte for byte
// (tests/web/generated_games.py compares them).
// Usage: frondel_generated_games FIRST_SEED COUNT
//
// Each seed gives a clock reading and one of three players: the autoplayer alone, playing waves
// well; random keys alone (the catchers' keys, Space, Enter, others, now and then quit or
// Ctrl+Break); or the autoplayer with random keys among its own.
#include <array>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <string>

#include "record/event_log.h"
#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel {
namespace {

// SplitMix64: the same numbers from a seed on every compiler and library.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }

  private:
    std::uint64_t state_;
};

// Types a random key before a poll now and then: mostly the catchers' keys, rarely the quit key
// or a Ctrl+Break, each of which ends the game.
class RandomKeys final : public RunObserver {
  public:
    RandomKeys(Random& random, Replay& record, std::uint64_t meanGap)
        : random_(random), record_(record), meanGap_(meanGap) {}

    void beforePoll(std::int64_t poll, const Screen& /*screen*/) override {
        if (random_.below(meanGap_) != 0) {
            return;
        }
        static constexpr std::array<std::uint8_t, 10> keys = {'o', 'p', 'o',  'p', 'o',
                                                              'p', ' ', '\r', 'x', 27};
        const std::uint64_t pick = random_.below(20'000);
        if (pick == 0) {
            record_.addBreak(poll);
        } else if (pick == 1) {
            record_.addKey(poll, 'i');
        } else {
            record_.addKey(poll, keys[pick % keys.size()]);
        }
    }

  private:
    Random& random_;
    Replay& record_;
    std::uint64_t meanGap_;
};

// Every event as the event log writes it.
class Events final : public RunObserver {
  public:
    void onEvent(const GameEvent& event, std::int64_t polls) override {
        std::cout << eventJson(event, polls) << "\n";
    }
};

std::uint64_t pictureHash(const Screen& screen) {
    std::array<std::uint32_t, screenPixels> rgb{};
    toRgb(screen, rgb);
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint32_t pixel : rgb) {
        hash = (hash ^ pixel) * 1099511628211ULL;
    }
    return hash;
}

void playGame(std::uint64_t seed) {
    Random random(seed);
    const auto clock = static_cast<std::uint32_t>(random.below(1'573'040));
    const auto player = random.below(3);
    const auto polls = static_cast<std::int64_t>(20'000 + random.below(300'000));
    HeadlessRun run(Replay{.clock_ticks = clock, .items = {}, .closedAt_ns = {}, .ending = {}},
                    polls);
    Autoplayer autoplayer(run.game, run.record);
    RandomKeys keys(random, run.record, player == 1 ? 400 : 3000);
    Events events;
    ObserverList observers{&events};
    if (player != 1) {
        observers.add(autoplayer);
    }
    if (player != 0) {
        observers.add(keys);
    }
    run.display.setObserver(&observers);
    std::cout << "game " << seed << ": clock " << clock << ", player " << player << "\n";
    const ProgramEnd end = run.run();
    std::cout << endJson(
                     {end.reason, run.display.pollCount(), run.game.score, waveNumber(run.game)})
              << "\npicture " << std::hex << std::setw(16) << std::setfill('0')
              << pictureHash(run.display.screen()) << std::dec << "\n";
}

}  // namespace
}  // namespace frondel

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: frondel_generated_games FIRST_SEED COUNT\n";
        return 2;
    }
    const std::uint64_t first = std::stoull(argv[1]);
    const std::uint64_t count = std::stoull(argv[2]);
    for (std::uint64_t seed = first; seed < first + count; ++seed) {
        frondel::playGame(seed);
    }
    return std::cout.flush() ? 0 : 1;
}
