/*
 * Carries the program's calls over to the page's script. Each function in frondel::web passes its
 * arguments to an EM_JS stub, whose JavaScript body calls the matching method of Module.page. Text
 * crosses as a pointer into the program's memory and is decoded there before the page's method
 * gets it. Input comes back as one number that is split here, and the waits suspend the C++ side
 * while the browser goes on handling events.
 */
#include "hosts/web/page_bridge.h"

#include <emscripten.h>

// NOLINTBEGIN: the bodies are the page's JavaScript
EM_JS(int, frondel_next_input, (), { return Module.page.nextInput(); });
EM_JS(int, frondel_page_holds, (), { return Module.page.holds() ? 1 : 0; });
// A row is 320 pixels of 4 bytes, 1280 in all: firstRow 10 and rows 2 give bytes 12800 up to 15360
// of the picture. The subarray is a view of the program's memory, not a copy, so later writes to
// `rgba` show through it.
EM_JS(void, frondel_show, (const std::uint8_t* rgba, int firstRow, int rows), {
    Module.page.show(HEAPU8.subarray(rgba + firstRow * 1280, rgba + (firstRow + rows) * 1280),
                     firstRow);
});
EM_ASYNC_JS(void, frondel_await_idle, (int wait_ms), { await Module.page.idle(wait_ms); });
EM_JS(void, frondel_ready, (), { Module.page.ready(); });
EM_JS(void, frondel_set_help, (const char* lines), { Module.page.help(UTF8ToString(lines)); });
EM_JS(void, frondel_show_panel, (const char* lines), { Module.page.panel(UTF8ToString(lines)); });
EM_JS(void, frondel_progress, (int columns), { Module.page.progress(columns); });
EM_JS(void, frondel_status, (const char* badge, const char* hint),
      { Module.page.status(UTF8ToString(badge), UTF8ToString(hint)); });
EM_JS(void, frondel_notice, (const char* text), { Module.page.notice(UTF8ToString(text)); });
// A stub of its own, since EM_JS functions have C linkage and cannot be overloaded as the two
// showNotice are.
EM_JS(void, frondel_notice_for, (const char* text, int shown_ms),
      { Module.page.notice(UTF8ToString(text), shown_ms); });
EM_JS(void, frondel_busy, (const char* text), { Module.page.busy(UTF8ToString(text)); });
EM_JS(void, frondel_opening_notice, (const char* text),
      { Module.page.openingNotice(UTF8ToString(text)); });
EM_JS(void, frondel_hall_of_fame, (const char* lines, const char* replays, int firstEntry),
      { Module.page.hallOfFame(UTF8ToString(lines), UTF8ToString(replays), firstEntry); });
EM_JS(void, frondel_end, (const char* line), { Module.page.end(UTF8ToString(line)); });
EM_JS(void, frondel_over, (), { Module.page.over(); });
// NOLINTEND

namespace frondel::web {

// Any negative number means nothing is waiting. Otherwise the bits from 21 up are the kind and the
// lower 21 the value: 2097227 is 1 * 2097152 + 75, so kind 1 (scan) with value 75. The kind is
// cast unchecked, so the page's numbers must follow the order of PageInput::Kind.
std::optional<PageInput> nextPageInput() {
    const int input = frondel_next_input();
    if (input < 0) {
        return std::nullopt;
    }
    constexpr int valueMask = (1 << pageInputKindShift) - 1;
    return PageInput{static_cast<PageInput::Kind>(input >> pageInputKindShift),
                     static_cast<char32_t>(input & valueMask)};
}

bool pageHolds() {
    return frondel_page_holds() != 0;
}

void showOnPage(const std::uint8_t* rgba, int firstRow, int rows) {
    frondel_show(rgba, firstRow, rows);
}

void awaitIdle(int wait_ms) {
    frondel_await_idle(wait_ms);
}

// The -1 stands for no time limit.
void awaitPlayer() {
    frondel_await_idle(-1);
}

void tellReady() {
    frondel_ready();
}

void setHelp(const char* lines) {
    frondel_set_help(lines);
}

void showPanel(const char* lines) {
    frondel_show_panel(lines);
}

void showProgress(int columns) {
    frondel_progress(columns);
}

void showStatus(const char* badge, const char* hint) {
    frondel_status(badge, hint);
}

void showNotice(const char* text) {
    frondel_notice(text);
}

void showNotice(const char* text, int shown_ms) {
    frondel_notice_for(text, shown_ms);
}

void showBusy(const char* text) {
    frondel_busy(text);
}

void showOpeningNotice(const char* text) {
    frondel_opening_notice(text);
}

void showHallOfFame(const char* lines, const char* replays, int firstEntry) {
    frondel_hall_of_fame(lines, replays, firstEntry);
}

void tellEnd(const char* endLine) {
    frondel_end(endLine);
}

void tellOver() {
    frondel_over();
}

}  // namespace frondel::web
