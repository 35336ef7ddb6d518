/*
 * Wraps the host the program opens into a LiveHost in one of three forms: a game played live, a
 * demonstration or a watched replay. Ownership moves along as a unique_ptr, into the LiveHost
 * directly or through a DemoHost or WatchedReplay, while the callbacks beside it hold plain
 * references or pointers to the same objects. They may therefore be called only while those
 * objects live. When a demonstration gives way to a game, the same PlayerHost moves on into a new
 * LiveHost.
 */
#include "runner/live_host.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "files/atomic_file.h"
#include "files/folder_calls.h"
#include "files/folders.h"
#include "hosts/live/arrivals.h"
#include "runner/control_keys.h"
#include "runner/demo_host.h"
#include "runner/hall_of_fame.h"
#include "runner/hall_of_fame_listing.h"
#include "runner/icon.h"
#include "runner/watched_replay.h"

namespace frondel {

namespace {

// Twice the bomber's 32 rows, so bomberIcon draws it at 28 by 64 pixels, with 18 clear columns on
// either side.
constexpr int windowIconSize = 64;

// The callback refers to the host without owning it. Moving the unique_ptr that owns the host
// leaves the host itself in place, so the reference stays good.
LostDisplay lostDisplayOf(const PlayerHost& shown) {
    return [&shown] { return shown.lostDisplay(); };
}

std::function<std::optional<std::string>()> replayToWatchOf(const PlayerHost& shown) {
    return [&shown] { return shown.replayToWatch(); };
}

std::function<void(const live::GameStatus&)> statusOf(PlayerHost& shown) {
    return [&shown](const live::GameStatus& status) { shown.showStatus(status); };
}

LiveHost livePlay(std::unique_ptr<PlayerHost> host) {
    // Taken before the move: the fields below are set in order, and by the time the callbacks are
    // made `host` is already empty.
    PlayerHost* shown = host.get();
    return {.host = std::move(host),
            .offerAnotherGame =
                [shown](const Screen& last, const GameOverPanel& panel) {
                    return shown->offerAnotherGame(last, panel);
                },
            .lostDisplay = lostDisplayOf(*shown),
            .follow = {},
            .replayToWatch = replayToWatchOf(*shown),
            .gameAfterDemo = {},
            .watchAgain = {},
            .showStatus = statusOf(*shown)};
}

// Esc and Ctrl+Break leave; anything else the player typed starts their game.
std::optional<LiveHost> gameAfter(DemoHost& demo) {
    const std::vector<InputItem>& typed = demo.typed();
    // One Esc or Ctrl+Break anywhere in what was typed is enough to leave, even after other keys.
    const bool leaves = std::any_of(typed.begin(), typed.end(), [](const InputItem& item) {
        return item.kind == InputItem::Kind::ctrlBreak ||
               (item.kind == InputItem::Kind::key && item.value == live::escapeCode);
    });
    if (typed.empty() || leaves) {
        return std::nullopt;
    }
    // `typed` still refers to the list inside `demo`, so `demo` has to outlive the call to
    // beginGame. The host is released only once a game is certain; on leaving, the demonstration
    // keeps it.
    std::unique_ptr<PlayerHost> host = demo.releaseHost();
    host->beginGame(typed);
    return livePlay(std::move(host));
}

// Whether the game starts for the first time for this player, known by a mark in the state
// folder that the first start leaves. A mark that cannot be left only means the note comes again.
bool firstStart() {
    const std::filesystem::path mark = stateFolder() / "started";
    // Only these two errors mean that there is no mark. Any other answer, such as a refused
    // permission, counts as started, so that the note does not come back at each start.
    if (const int found = lookUp(mark.string()); found != ENOENT && found != ENOTDIR) {
        return false;
    }
    // The result can be ignored: if the folder is still not there, the write below fails and is
    // caught.
    static_cast<void>(makeFolders(mark.parent_path().string()));
    try {
        writeFileAtomically(mark.string(), "");
    } catch (const FileError&) {
        // Said again at the next start.
    }
    return true;
}

// What the presentation the player asked for means for the host a player watches.
HostOptions hostOptions(const Presentation& asked) {
    // Covers only what the presentation decides; makeLiveHost adds the icon, keys, hall of fame,
    // badge and opening notice.
    HostOptions shown;
    shown.fullscreen = asked.fullscreen;
    shown.scale = asked.scale;
    shown.speed = asked.speed;
    shown.filter = asked.filter == Presentation::Filter::sharp ? HostOptions::Filter::sharp
                                                               : HostOptions::Filter::nearest;
    shown.aspect = asked.aspect == Presentation::Aspect::fourThree ? HostOptions::Aspect::fourThree
                                                                   : HostOptions::Aspect::square;
    shown.flashing = asked.flashing;
    shown.liveKeys = asked.liveKeys;
    shown.pauseWhenAway = asked.pauseWhenAway;
    shown.steeringArrows = asked.steeringArrows;
    shown.titleHint = asked.titleHint;
    shown.hud = asked.hud;
    shown.confirmQuit = asked.confirmQuit;
    return shown;
}

}  // namespace

// A game played live offers another after its explosion; a demonstration or a replay watched
// does not.
LiveHost makeLiveHost(const Options& options, const Replay& input, const PlayerHostFactory& open) {
    HostOptions shown = hostOptions(options.presentation);
    shown.icon = bomberIcon(windowIconSize);
    shown.keys = gameControlKeys();
    // Reads the table at each call, so a game entered since the window opened is in it.
    shown.hallOfFame = [] { return fameView(hallOfFameFolder()); };
    shown.badge = options.demo ? "DEMO" : options.playPath ? "REPLAY" : "";
    // firstStart comes last because asking leaves the mark: a demonstration or a watched replay
    // must not use up the player's first start.
    if (!options.demo && !options.playPath && firstStart()) {
        shown.openingNotice = "Flashes: flashing = reduced, see F1";
    }
    std::unique_ptr<PlayerHost> host = open(options, shown);
    // Both callbacks are made here, while `host` still points to the player's host; the branches
    // below move it away.
    const LostDisplay lostDisplay = lostDisplayOf(*host);
    const auto replayToWatch = replayToWatchOf(*host);
    if (options.demo) {
        auto demo = std::make_unique<DemoHost>(std::move(host));
        // Kept for gameAfterDemo, which must run while the LiveHost returned here still owns the
        // demonstration.
        DemoHost* demoHost = demo.get();
        return {.host = std::move(demo),
                .offerAnotherGame = {},
                .lostDisplay = lostDisplay,
                .follow = {},
                .replayToWatch = replayToWatch,
                .gameAfterDemo = [demoHost] { return gameAfter(*demoHost); },
                .watchAgain = {},
                .showStatus = {}};
    }
    if (options.playPath) {
        const auto showStatus = statusOf(*host);
        // Has to come before the next line, which moves the host into the WatchedReplay. The
        // callbacks follow and watchAgain then share that one object.
        const ReplayLength length = measureReplay(input, *host);
        auto watched = std::make_unique<WatchedReplay>(std::move(host), length);
        WatchedReplay* watcher = watched.get();
        return {.host = std::move(watched),
                .offerAnotherGame = {},
                .lostDisplay = lostDisplay,
                .follow = [watcher](const Display& display) { watcher->follow(display); },
                .replayToWatch = replayToWatch,
                .gameAfterDemo = {},
                .watchAgain = [watcher](const Screen& last) { return watcher->watchAgain(last); },
                .showStatus = showStatus};
    }
    return livePlay(std::move(host));
}

}  // namespace frondel
