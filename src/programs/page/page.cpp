// The page's program: the game in the browser page, paced by its animation frames, and the calls
// behind window.frondel (docs/web.md): the picture and the record while a game runs, and the last
// of each after it.
#include <emscripten.h>

#include <cstddef>
#include <functional>
#include <optional>

#include "cli/settings.h"
#include "hosts/web/host.h"
#include "hosts/web/page_bridge.h"
#include "record/replay_file.h"
#include "runner/program.h"

namespace frondel {

namespace {

struct Page {
    std::optional<Screen> last;  // of the last game ended
    std::string lastRecord;
    Rgba rgba{};
    std::string text;
};

Page page;

std::unique_ptr<PlayerHost> openPage(const Options& /*options*/, const HostOptions& shown) {
    return std::make_unique<WebHost>(shown);
}

void gameEnded(const std::string& endLine, const Replay& record, const Screen& last) {
    page.last = last;
    page.lastRecord = formatReplay(record);
    web::tellEnd(endLine.c_str());
}

}  // namespace

}  // namespace frondel

using frondel::page;
using frondel::WebHost;

int main(int argc, char** argv) {
    const int status = frondel::programMain(
        argc, argv, {frondel::browserOptions, frondel::openPage, frondel::gameEnded},
        frondel::playOnly);
    // The page shows a panel in the picture's place once the program is over, however it ended.
    frondel::web::tellOver();
    return status;
}

// The picture through the current palette, RGBA, without anything the page draws over it.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* frondel_picture() {
    const WebHost* host = WebHost::current();
    if (host != nullptr && host->screen() != nullptr) {
        frondel::toRgba(*host->screen(), page.rgba);
    } else if (page.last) {
        frondel::toRgba(*page.last, page.rgba);
    }
    return page.rgba.data();
}

// The replay text of the game running, or of the last one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* frondel_record() {
    const WebHost* host = WebHost::current();
    if (host != nullptr && host->record() != nullptr) {
        page.text = frondel::formatReplay(*host->record());
    } else {
        page.text = page.lastRecord;
    }
    return page.text.c_str();
}

// A number that changes whenever frondel_record's text does (an input recorded, the game's end,
// a new game), far cheaper than the text for the page to ask at each of its waits.
extern "C" EMSCRIPTEN_KEEPALIVE int frondel_record_mark() {
    const WebHost* host = WebHost::current();
    if (host == nullptr || host->record() == nullptr) {
        return -static_cast<int>(page.lastRecord.size()) - 1;
    }
    const frondel::Replay& record = *host->record();
    std::size_t mark = std::hash<const void*>{}(&record);
    const std::size_t lastPoll =
        record.items.empty() ? 0 : static_cast<std::size_t>(record.items.back().poll);
    for (const std::size_t part :
         {std::size_t{record.clock_ticks}, record.items.size(), lastPoll,
          std::size_t{record.ending.has_value()}, std::size_t{record.closedAt_ns.has_value()}}) {
        mark = mark * 31 + part;
    }
    return static_cast<int>(mark & 0x3fffffff);
}
