#include "files/best_score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "files/atomic_file.h"

namespace frondel {

namespace {

// A decimal number and nothing else: no blanks, no sign but the exponent's, no hexadecimal.
bool plainNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789.eE-+") == std::string_view::npos &&
           text.front() != '+';
}

std::optional<double> scoreIn(const std::string& text) {
    std::string_view number = text;
    if (number.ends_with('\n')) {
        number.remove_suffix(1);
    }
    if (!plainNumber(number)) {
        return std::nullopt;
    }
    // strtod reads alike in every locale the program runs in: it keeps "C".
    const std::string digits(number);
    char* stop = nullptr;
    const double score = std::strtod(digits.c_str(), &stop);
    if (stop != digits.c_str() + digits.size() || !std::isfinite(score) || score < 0) {
        return std::nullopt;
    }
    return score;
}

// The fewest digits that read back as `score`.
std::string scoreText(double score) {
    std::array<char, 32> digits{};
    constexpr int mostDigits = 17;
    for (int precision = 1;; ++precision) {
        const int length = std::snprintf(digits.data(), digits.size(), "%.*g", precision, score);
        std::string text(digits.data(), static_cast<std::size_t>(length));
        if (precision == mostDigits || std::strtod(text.c_str(), nullptr) == score) {
            return text;
        }
    }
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
    try {
        std::filesystem::create_directories(file_.parent_path());
        writeFileAtomically(file_.string(), scoreText(best_) + "\n");
    } catch (const std::exception& error) {
        writeProblem = error.what();
    }
    return beaten;
}

}  // namespace frondel
