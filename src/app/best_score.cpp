/*
 * Keeps the highest score in a small text file: the constructor reads it, and record() writes it
 * back when a game beats it. A file that opens but does not parse leaves a problem behind, which
 * makes the next record() rewrite the file even without a new best.
 */
#include "app/best_score.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/atomic_file.h"

namespace frondel {

namespace {

// The whole text must be one finite number, not negative, with at most one newline after it:
// "120.5\n" gives 120.5, while "120 " and "-3" give nothing.
std::optional<double> scoreIn(const std::string& text) {
    std::string_view number = text;
    if (number.ends_with('\n')) {
        number.remove_suffix(1);
    }
    double score = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, score);
    if (number.empty() || error != std::errc{} || stop != end || !std::isfinite(score) ||
        score < 0) {
        return std::nullopt;
    }
    return score;
}

}  // namespace

BestScore::BestScore(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return;  // no best score yet
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (const std::optional<double> score = scoreIn(text.str())) {
        best_ = *score;
    } else {
        problem_ = file_.string() + " does not hold a best score; it starts again from this game";
    }
}

bool BestScore::record(double score, std::string& writeProblem) {
    const bool beaten = score > best_;
    if (!beaten && !problem_) {
        return false;
    }
    best_ = std::max(best_, score);
    problem_.reset();
    std::array<char, 32> digits{};
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // so saving and loading never shifts the score.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), best_);
    try {
        std::filesystem::create_directories(file_.parent_path());
        writeFileAtomically(file_.string(), std::string(digits.data(), written.ptr) + "\n");
    } catch (const std::exception& error) {
        writeProblem = error.what();
    }
    return beaten;
}

}  // namespace frondel
