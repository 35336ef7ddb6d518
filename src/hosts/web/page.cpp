// The page's side of the program: the host it plays in, and the calls behind window.frondel
// (docs/web.md): the picture and the record while a game runs, and the last of each after it.
#include <emscripten.h>

#include <optional>

#include "app/live_host.h"
#include "app/replay_file.h"
#include "hosts/web/host.h"
#include "hosts/web/page_bridge.h"

namespace frondel {

namespace {

struct Page {
    WebHost* host = nullptr;     // null once the program is over
    std::optional<Screen> last;  // of the last game ended
    std::string lastRecord;
    Rgba rgba{};
    std::string text;
};

Page page;

// The web host, which the page's calls reach while it lives.
class PageHost final : public Host {
  public:
    explicit PageHost(std::unique_ptr<WebHost> host) : host_(std::move(host)) {
        page.host = host_.get();
    }
    ~PageHost() override { page.host = nullptr; }
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    void beforePoll(std::int64_t poll, Replay& record) override { host_->beforePoll(poll, record); }
    void keepPace(std::int64_t virtual_ns, const Screen& screen, Replay& record) override {
        host_->keepPace(virtual_ns, screen, record);
    }

  private:
    std::unique_ptr<WebHost> host_;
};

}  // namespace

// A game played on the page that ends by the explosion offers another; a replay watched does
// not.
LiveHost makeLiveHost(const Options& options, const Replay& /*input*/) {
    auto host =
        std::make_unique<WebHost>(!options.playPath, options.window.speed, options.window.flashing);
    WebHost* shown = host.get();
    LiveHost live;
    live.host = std::make_unique<PageHost>(std::move(host));
    if (!options.playPath) {
        live.offerAnotherGame = [shown](const Screen& last, const std::vector<std::string>& panel) {
            return shown->offerAnotherGame(last, panel);
        };
    }
    live.ended = [](const std::string& endLine, const Replay& record, const Screen& last) {
        page.last = last;
        page.lastRecord = formatReplay(record);
        web::tellEnd(endLine.c_str());
    };
    return live;
}

}  // namespace frondel

using frondel::page;

// The picture through the current palette, RGBA, without anything the page draws over it.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* frondel_picture() {
    if (page.host != nullptr && page.host->screen() != nullptr) {
        frondel::toRgba(*page.host->screen(), page.rgba);
    } else if (page.last) {
        frondel::toRgba(*page.last, page.rgba);
    }
    return page.rgba.data();
}

// The replay text of the game running, or of the last one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* frondel_record() {
    if (page.host != nullptr && page.host->record() != nullptr) {
        page.text = frondel::formatReplay(*page.host->record());
    } else {
        page.text = page.lastRecord;
    }
    return page.text.c_str();
}
