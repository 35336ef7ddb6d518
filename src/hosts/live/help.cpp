/*
 * Builds the F1 panel as a list of text lines. helpPanel picks the game's controls or the replay
 * viewer's keys by liveKeys, then appends the flashing lines; controlsHelp takes the host's own
 * rows from hostKeysHelp.
 */
#include "hosts/live/help.h"

#include <utility>

#include "hosts/live/viewer_text.h"

namespace frondel::live {

std::string keyText(std::uint8_t code) {
    // The braces make a string of exactly one character, even for code 0.
    return {static_cast<char>(code)};
}

std::vector<std::string> controlsHelp(const ControlKeys& keys, bool screenshotKey) {
    // Key rows are padded to 27 characters with the action starting after 13, so a reworded row
    // must keep that length; the left key's row is 1 + 26.
    std::vector<std::string> lines{
        "CONTROLS",
        "",
        keyText(keys.left) + ", Left      catchers left ",
        keyText(keys.right) + ", Right     catchers right",
        keyText(keys.quit) + "            quit          ",
        "Pause, Esc   pause (Esc in ",
        "             a wave only)  ",
    };
    // The returned vector lives until the loop ends, so its strings can be moved out.
    for (std::string& line : hostKeysHelp(screenshotKey)) {
        lines.push_back(std::move(line));
    }
    lines.emplace_back("F2           hall of fame  ");
    lines.emplace_back("F1           back to play  ");
    // The game's own marks, which say nothing of themselves.
    lines.emplace_back("");
    lines.emplace_back("Ticks at the top right:    ");
    lines.emplace_back("  returns the wave needs   ");
    return lines;
}

std::vector<std::string> hostKeysHelp(bool screenshotKey) {
    std::vector<std::string> lines{
        "Ctrl+F11/F12 slower/faster ",
        "Ctrl+F10     normal speed  ",
    };
    if (screenshotKey) {
        lines.emplace_back("F12, PrtSc   screenshot    ");
    }
    lines.emplace_back("Alt+Enter    fullscreen    ");
    return lines;
}

// The empty first line sets these rows apart from the controls above.
std::vector<std::string> flashingHelp(Flashing flashing, const std::string& whereSet) {
    return {"",
            flashing == Flashing::reduced ? "flashing     reduced       "
                                          : "flashing     full          ",
            whereSet};
}

std::vector<std::string> helpPanel(const HostOptions& options,
                                   const std::string& whereFlashingSet) {
    const bool screenshotKey = options.saveScreenshot != nullptr;
    std::vector<std::string> lines =
        options.liveKeys ? controlsHelp(options.keys, screenshotKey) : viewerHelp(screenshotKey);
    for (std::string& line : flashingHelp(options.flashing, whereFlashingSet)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace frondel::live
