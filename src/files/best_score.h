// The best score so far, kept between runs in the game's data folder as one number on a line.
// Every program of the player's that ends a game reads it, compares and writes it under one lock,
// so that it never goes down.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace frondel {

// The best score the file holds now, read without a lock and without making its folder, for a
// look at it during a game; 0 when there is none or it cannot be read, which its game's end says.
double peekBestScore(const std::filesystem::path& file);

class BestScore {
  public:
    // `lockWait` bounds the wait for another FRONDEL that is writing the best score.
    explicit BestScore(std::filesystem::path file,
                       std::chrono::milliseconds lockWait = std::chrono::seconds(5));

    // The best score known: the file's as last read, or a higher one of this run not yet written.
    double best() const;

    // Takes a game's score; true when it beats the best score known. The file is read again
    // and written, whole, only with a higher score. What goes wrong comes back in `problem`,
    // never thrown: a file that cannot be read or understood is left as it is, and a score that
    // could not be written is kept to be written at the next chance.
    bool record(double score, std::string& problem);

    // A best score of this run that is not written yet, written now if it can be. False when it
    // still is not, with the reason in `problem`.
    bool flush(std::string& problem);

  private:
    // Writes `score` when it beats the file's; returns the file's best score as it was read,
    // or as last known when it could not be.
    [[nodiscard]] double keep(double score, std::string& problem);

    std::filesystem::path file_;
    std::chrono::milliseconds lockWait_;
    double known_ = 0;
    std::optional<double> unwritten_;
};

}  // namespace frondel
