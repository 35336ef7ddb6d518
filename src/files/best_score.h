// The best score so far, kept between runs in the game's data folder as one number on a line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace frondel {

class BestScore {
  public:
    explicit BestScore(std::filesystem::path file);

    double best() const { return best_; }
    // A damaged or unreadable file, said once; it is replaced at the next record().
    const std::optional<std::string>& problem() const { return problem_; }

    // Takes a game's score; true when it beats the best. The file is written whole or not at
    // all; a failure to write it is returned as a message, never thrown.
    bool record(double score, std::string& writeProblem);

  private:
    std::filesystem::path file_;
    double best_ = 0;
    std::optional<std::string> problem_;
};

}  // namespace frondel
