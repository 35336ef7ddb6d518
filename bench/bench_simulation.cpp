// How fast the game runs headless: whole runs, plain ticks and bomb updates.
#include <benchmark/benchmark.h>

#include "core/wave_loop.h"
#include "play/sprites.h"
#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel {
namespace {

// A whole run replayed headless, title, bonus screens and all.
void BM_ReplayedGame(benchmark::State& state) {
    const std::int64_t polls = state.range(0);
    const Replay input = autoplayedGame(0, polls);
    for (auto _ : state) {
        HeadlessRun run(input, polls);
        benchmark::DoNotOptimize(run.run());
    }
    state.SetItemsProcessed(state.iterations() * polls);
    state.SetLabel("items = polls");
}
BENCHMARK(BM_ReplayedGame)->Arg(200'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The autoplayer's game from clock reading 0, recorded for 806,000 polls: 30 waves, each with its
// bonus line, and the start of the 31st, played on without keys to the explosion at poll 809,610.
// The machine's own speed on a long replay, with nothing watching the run.
void BM_ReplayedThirtyWaves(benchmark::State& state) {
    const Replay input = autoplayedGame(0, 806'000);
    std::int64_t polls = 0;
    for (auto _ : state) {
        HeadlessRun run(input);
        benchmark::DoNotOptimize(run.run());
        polls += run.display.pollCount();
    }
    state.SetItemsProcessed(polls);
    state.SetLabel("items = polls");
}
BENCHMARK(BM_ReplayedThirtyWaves)->Unit(benchmark::kMillisecond);

// A game in wave 1 with its sprites and playfield, ready for ticks.
struct WaveInPlay : HeadlessRun {
    WaveInPlay() {
        // A keystroke far beyond any run here, so that the headless host never takes the
        // benchmark's endless ticks for a game left waiting and ends it.
        record.items.emplace_back(std::int64_t{1} << 60, InputItem::Kind::key, 'x');
        reserveSprites(game);
        buildSprites(display, game);
        game.bomberX = 100;
        game.catcherX = 16;
        game.slotCount = 3;
        game.releaseDivisor = 180;
        game.returnsLeft = 5;
        game.waveColour = 3;
        display.putBlock(game.bomberX, 21, game.bomberSprite);
        for (int slot = 1; slot <= bombSlots; ++slot) {
            game.bombs[slot].state = BombState::Idle;
        }
    }
};

// One tick with no bomber step, no bomb update and no key: two counters and a poll.
void BM_PlainTick(benchmark::State& state) {
    WaveInPlay play;
    for (auto _ : state) {
        play.game.bomberTicks = 0;
        play.game.bombTicks = 0;
        runTick(play.display, play.game);
    }
}
BENCHMARK(BM_PlainTick);

// One bomb update pass over 20 slots, all of them falling.
void BM_BombPassTwentyFalling(benchmark::State& state) {
    WaveInPlay play;
    play.game.slotCount = bombSlots;
    constexpr int passesPerDrop = 50;  // from y 60 the bombs stay above the band
    for (auto _ : state) {
        for (int slot = 1; slot <= bombSlots; ++slot) {
            play.game.bombs[slot] = BombSlot{.frame = 1,
                                             .state = BombState::Falling,
                                             .vx = 0.7F,
                                             .y = 60,
                                             .x = static_cast<float>(10 * slot)};
            play.display.putBlock(10 * slot, 60, play.game.bombSpriteA);
        }
        for (int pass = 0; pass < passesPerDrop; ++pass) {
            updateBombs(play.display, play.game);
        }
        for (int slot = 1; slot <= bombSlots; ++slot) {
            const BombSlot& bomb = play.game.bombs[slot];
            play.display.putBlock(bomb.x, bomb.y, bombSprite(play.game, bomb));
        }
    }
    state.SetItemsProcessed(state.iterations() * passesPerDrop);
    state.SetLabel("items = passes");
}
BENCHMARK(BM_BombPassTwentyFalling);

// One print of the bonus line's kind with this many keystrokes waiting for the coming poll, as
// after a long bonus wait. The check for a Ctrl+Break pressed since the poll must not grow with
// them.
void BM_PrintWithItemsPending(benchmark::State& state) {
    WaveInPlay play;
    play.record.items.clear();
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        play.record.addKey(1, 'x');
    }
    play.record.addKey(std::int64_t{1} << 60, 'x');
    for (auto _ : state) {
        play.display.moveCursor(2, 13);
        play.display.printText("B O N U S + 300");
        play.display.endLine();
    }
}
BENCHMARK(BM_PrintWithItemsPending)->Arg(0)->Arg(5000);

}  // namespace
}  // namespace frondel
