// The machine's frame: its clock, the program's end and the event log.
#include <string>
#include <string_view>

#include "display/costs.h"
#include "display/display.h"
#include "display/host.h"

namespace frondel {

namespace {

constexpr std::string_view errorWord = "Erreur";
constexpr std::string_view errorWhere = " au cpt-pgm :";

}  // namespace

std::string errorStopLine(int code, int position) {
    return std::string(errorWord) + numberText(code) + std::string(errorWhere) +
           numberText(position);
}

const char* endReasonName(EndReason reason) {
    switch (reason) {
        case EndReason::explosion:
            return "explosion";
        case EndReason::quit:
            return "quit";
        case EndReason::ctrlBreak:
            return "break";
        case EndReason::closed:
            return "closed";
        case EndReason::limit:
            return "limit";
        case EndReason::error:
            return "error";
    }
    return "unknown";
}

Display::Display(Host& host, Replay& record) : host_(host), record_(record) {}

void Display::reachPaceStep() {
    markPrintedRows();
    nextPace_ns_ = virtualTime_ns_ + paceStep_ns;
    // A recorded run that was closed in its window ends at the same point when replayed.
    if (record_.closedAt_ns && virtualTime_ns_ >= *record_.closedAt_ns) {
        endProgram(EndReason::closed);
    }
    host_.keepPace(virtualTime_ns_, screen_, record_);
}

void Display::pauseStep() {
    spend(costs::pauseStep_ns);
}

void Display::report(const GameEvent& event) {
    if (observer_ != nullptr) {
        observer_->onEvent(event, pollCount_);
    }
}

[[noreturn]] void Display::endProgram(EndReason reason) {
    throw ProgramEnd{reason};
}

// Prints the error stop's line in colour 15, a piece at a time as the game does, then ends.
[[noreturn]] void Display::stopWithError(int code, int fromLine) {
    endLine();
    setColours(15);
    printText(errorWord);
    printNumber(code);
    printText(errorWhere);
    printNumber(fromLine);
    throw ProgramEnd{EndReason::error, code, fromLine};
}

}  // namespace frondel
