/*
 * Keeps the highest score in a small text file. Both record() and flush() go through keep(), which
 * locks the folder, reads the file afresh and writes only a higher score. A score that could not
 * be written waits in unwritten_, where best() still counts it and a later call tries it again.
 */
#include "files/best_score.h"

#include <algorithm>
#include <cmath>

#include "decimal/printed.h"
#include "files/atomic_file.h"
#include "files/folder_calls.h"
#include "files/folder_lock.h"
#include "files/small_file.h"

namespace frondel {

namespace {

// Far more than a number and the blanks a person might leave around it.
constexpr std::size_t mostBytes = 1024;

// A decimal number and nothing else: no sign but the exponent's, no hexadecimal.
bool plainNumber(std::string_view text) {
    // The character set has no "i", "n" or "x", so "inf", "nan" and "0x10" are refused before
    // readDecimal sees them.
    return !text.empty() && text.find_first_not_of("0123456789.eE-+") == std::string_view::npos &&
           text.front() != '+';
}

// The number, with the blanks, tabs and line ends of an edited file around it.
std::optional<double> scoreIn(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // For " 42\n" the first mark is at 1 and the last at 2, so the length is 2 + 1 - 1 = 2.
    const std::string_view number = text.substr(first, text.find_last_not_of(blanks) + 1 - first);
    if (!plainNumber(number)) {
        return std::nullopt;
    }
    const std::optional<double> score = readDecimal(number);
    // A leading minus passes plainNumber, so negative numbers are stopped here by value.
    if (!score || !std::isfinite(*score) || *score < 0) {
        return std::nullopt;
    }
    return score;
}

// The fewest digits that read back as `score`.
std::string scoreText(double score) {
    constexpr int mostDigits = 17;
    for (int precision = 1;; ++precision) {
        std::string text = generalDecimal(score, precision);
        // Seventeen significant digits tell any two doubles apart, so the last round needs no
        // reading back.
        if (precision == mostDigits || readDecimal(text) == score) {
            return text;
        }
    }
}

}  // namespace

double peekBestScore(const std::filesystem::path& file) {
    // A writer renames a finished file into place, so this read without a lock meets the old
    // number or the new one, not a part.
    const SmallFile small = readSmallFile(file, mostBytes, Links::refuse);
    return small.problem.empty() && small.exists ? scoreIn(small.text).value_or(0) : 0;
}

BestScore::BestScore(std::filesystem::path file, std::chrono::milliseconds lockWait)
    : file_(std::move(file)), lockWait_(lockWait) {}

double BestScore::best() const {
    return std::max(known_, unwritten_.value_or(0));
}

bool BestScore::record(double score, std::string& problem) {
    // Taken before keep(), which may clear it. With 50 in the file and 80 owed, a 70 makes keep()
    // write 80 and return 50, yet 70 is no new best.
    const double owed = unwritten_.value_or(0);
    return score > std::max(keep(score, problem), owed);
}

bool BestScore::flush(std::string& problem) {
    if (unwritten_) {
        (void)keep(*unwritten_, problem);
    }
    return !unwritten_;
}

double BestScore::keep(double score, std::string& problem) {
    // Until it is in the file, the score is this run's own.
    if (score > known_) {
        // A lower score does not push out a higher one still owed.
        unwritten_ = std::max(score, unwritten_.value_or(0));
    }
    try {
        // The lock opens the folder, so the folder must exist first.
        if (const std::string why = makeFolders(file_.parent_path().string()); !why.empty()) {
            throw FileError("cannot make the folder " + file_.parent_path().string() + ": " + why);
        }
        // Held to the end of the try block, so that no other holder of the lock writes between the
        // read and the write.
        const FolderLock lock(file_.parent_path(), lockWait_, "the best score");
        const SmallFile small = readSmallFile(file_, mostBytes, Links::refuse);
        if (!small.problem.empty()) {
            throw FileError("cannot read " + file_.string() + ": " + small.problem);
        }
        if (small.exists) {
            const std::optional<double> kept = scoreIn(small.text);
            if (!kept) {
                throw FileError(file_.string() +
                                " does not hold a best score; it is left as it is (remove it to "
                                "start again)");
            }
            known_ = *kept;
        } else {
            known_ = 0;
        }
        // Copied before the write raises known_, so that record() compares with the old best.
        const double read = known_;
        if (unwritten_ && *unwritten_ > known_) {
            writeFileAtomically(file_.string(), scoreText(*unwritten_) + "\n");
            known_ = *unwritten_;
        }
        // Also reached when the file already holds as much; a throw above skips it and the score
        // stays owed.
        unwritten_.reset();
        return read;
    } catch (const std::exception& error) {
        problem = error.what();
    }
    return known_;
}

}  // namespace frondel
