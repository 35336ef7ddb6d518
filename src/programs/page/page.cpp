// The page's program: the game in the browser page, paced by its animation frames, and the calls
// behind window.frondel (docs/web.md): the picture and the record while a game runs, and the last
// of each after it.
#include <emscripten.h>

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
