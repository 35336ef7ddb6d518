// What went wrong with a run's files, said together when the run has a moment, and remembered
// for the exit status.
#pragma once

#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "files/messages.h"

namespace frondel {

class Problems {
  public:
    void add(std::string problem) { waiting_.push_back(std::move(problem)); }
    void add(const std::vector<std::string>& problems) {
        waiting_.insert(waiting_.end(), problems.begin(), problems.end());
    }
    // Said at once, as a file that could not be written.
    void sayNow(const std::string& problem) {
        complain(problem);
        any_ = true;
    }

    // A file that cannot be written is reported, and the others are still written.
    void attempt(const auto& write) {
        try {
            write();
        } catch (const FileError& error) {
            add(error.what());
        }
    }

    // Says what is waiting.
    void report() {
        for (const std::string& problem : waiting_) {
            complain(problem);
        }
        any_ = any_ || !waiting_.empty();
        waiting_.clear();
    }

    bool any() const { return any_; }

  private:
    std::vector<std::string> waiting_;
    bool any_ = false;
};

}  // namespace frondel
