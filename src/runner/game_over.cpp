/*
 * Carries a finished game through its score, its hall of fame entry, the panel and the player's
 * name. offer() has panel() do the keeping and entering first, which sets entered_; a name typed
 * on the panel then goes to that entry. bestScore_ is made at the first game over and lasts across
 * games, until keepBestScore() flushes it.
 */
#include "runner/game_over.h"

#include "display/display.h"
#include "files/folders.h"
#include "runner/hall_of_fame.h"

namespace frondel {

namespace {

// A number as the game prints it, without the blanks around it.
std::string trimmedNumber(double number) {
    // Drops one character at each end, so " 1250 " becomes "1250".
    const std::string text = numberText(number);
    return text.substr(1, text.size() - 2);
}

}  // namespace

bool GameOver::offer(const AnotherGameOffer& offer, const Screen& last, const RunSummary& summary,
                     const Replay& record, const std::tm& began, Problems& problems) {
    const GameOverAnswer answer = offer(last, panel(summary, record, began, problems));
    if (entered_ && !answer.name.empty()) {
        try {
            nameInHallOfFame(hallOfFameFolder(), *entered_, answer.name);
        } catch (const FileError& error) {
            // The entry itself is already in the table, so only the name is lost, and the player's
            // answer still counts.
            problems.sayNow(error.what());
        }
    }
    return answer.another;
}

GameOverPanel GameOver::panel(const RunSummary& summary, const Replay& record, const std::tm& began,
                              Problems& problems) {
    if (!bestScore_) {
        bestScore_.emplace(dataFolder() / "best-score");
    }
    std::string problem;
    const bool beaten = bestScore_->record(summary.score, problem);
    if (!problem.empty()) {
        complain(problem);
    }
    std::string fameProblem;
    FameOutcome fame = enterFromGameOver(record, static_cast<std::int64_t>(summary.score),
                                         summary.wave, began, fameProblem);
    // A game that could not be entered is a file that could not be written.
    if (!fameProblem.empty()) {
        problems.sayNow(fameProblem);
    }
    // Set for each game, to nothing when it did not enter, so that a name can't go to an earlier
    // game's entry.
    entered_ = std::move(fame.replay);
    GameOverPanel shown{
        {
            "GAME OVER",
            "",
            "Score " + trimmedNumber(summary.score) + "   Wave " + std::to_string(summary.wave),
            beaten ? "A new best score!" : "Best " + trimmedNumber(bestScore_->best()),
            // In place of the blank line: the keys' lines stay where the player knows them.
            fame.line,
        },
        std::nullopt};
    if (entered_) {
        // Taken before the line is added, so it is that line's own index: 5, after the five lines
        // above.
        shown.nameLine = shown.lines.size();
        shown.lines.emplace_back("Your name or initials: ");
    }
    shown.lines.emplace_back("Space or Enter: play again");
    shown.lines.emplace_back("Esc: quit");
    return shown;
}

void GameOver::keepBestScore(Problems& problems) {
    std::string problem;
    // With no game over there is no bestScore_, and nothing to write.
    if (bestScore_ && !bestScore_->flush(problem)) {
        problems.add("the best score " + trimmedNumber(bestScore_->best()) +
                     " is not kept: " + problem);
    }
}

}  // namespace frondel
