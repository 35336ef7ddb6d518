/*
 * Words the status and prompt texts for the hosts, keeping no state: the same status always gives
 * the same words, and where there is nothing to say the answer is none, not an empty text.
 */
#include "hosts/live/prompts.h"

#include "display/display.h"

namespace frondel::live {

namespace {

// A number as the game prints it, without the blanks around it.
std::string shownNumber(double number) {
    const std::string text = numberText(number);
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    // Text of nothing but blanks has no character to cut at and is returned whole. From " 1234 ",
    // first is 1 and last is 4, so 4 characters are kept.
    return first == std::string::npos ? text : text.substr(first, last + 1 - first);
}

}  // namespace

std::optional<std::string> hudLine(const GameStatus& status) {
    // A stage past the title still gets no badge while its wave is 0.
    if (status.stage == GameStatus::Stage::title || status.wave == 0) {
        return std::nullopt;
    }
    return "SCORE " + shownNumber(status.score) + " WAVE " + std::to_string(status.wave) +
           " RETURNS " + std::to_string(status.returnsLeft) + " BEST " + shownNumber(status.best);
}

std::optional<std::string> stageHint(const GameStatus& status) {
    if (status.stage == GameStatus::Stage::bonus) {
        return "Any key: next wave";
    }
    return std::nullopt;
}

std::vector<std::string> pausedPanel() {
    return {"PAUSED", "Pause or Esc: go on"};
}

std::vector<std::string> quitPanel() {
    return {"Quit? y / n"};
}

std::string screenshotNotice(bool saved, const std::string& folder) {
    return saved ? "screenshot saved in\n" + folder : "screenshot failed";
}

}  // namespace frondel::live
