// Helps bench/whole_program.py measure the program in a window.
//   frondel_pace_tool make-replay POLLS FILE   writes a game the autoplayer plays for POLLS polls
//                                              from clock reading 0, to be watched with --play
//   frondel_pace_tool virtual-time FILE POLL   prints the virtual time, in nanoseconds, at which
//                                              that replay reaches poll POLL
//   frondel_pace_tool first-poll-at FILE NS    prints the first poll of that replay that begins
//                                              at virtual time NS or later (or its last poll)
#include <cstdint>
#include <iostream>
#include <string>

#include "record/replay_file.h"
#include "runs/autoplayer.h"
#include "runs/headless_run.h"

namespace frondel {
namespace {

int makeReplay(std::int64_t polls, const std::string& path) {
    writeReplayFile(path, autoplayedGame(0, polls));
    return 0;
}

// Notes the machine's virtual clock immediately before one poll.
class ClockAtPoll final : public RunObserver {
  public:
    ClockAtPoll(const Display& display, std::int64_t poll) : display_(display), poll_(poll) {}
    void beforePoll(std::int64_t poll, const Screen& /*screen*/) override {
        if (poll == poll_) {
            virtual_ns = display_.virtualTime_ns();
        }
    }
    std::int64_t virtual_ns = -1;

  private:
    const Display& display_;
    std::int64_t poll_;
};

int virtualTime(const std::string& path, std::int64_t poll) {
    HeadlessRun run(readReplayFile(path), poll);
    ClockAtPoll probe(run.display, poll);
    run.display.setObserver(&probe);
    run.run();
    if (probe.virtual_ns < 0) {
        std::cerr << "frondel_pace_tool: " << path << " ends before poll " << poll << "\n";
        return 1;
    }
    std::cout << probe.virtual_ns << "\n";
    return 0;
}

// Notes the first poll that begins at a virtual time or later.
class FirstPollAt final : public RunObserver {
  public:
    FirstPollAt(const Display& display, std::int64_t at_ns) : display_(display), at_ns_(at_ns) {}
    void beforePoll(std::int64_t poll, const Screen& /*screen*/) override {
        if (!found && display_.virtualTime_ns() >= at_ns_) {
            first = poll;
            found = true;
        }
        last = poll;
    }
    std::int64_t first = 0;
    std::int64_t last = 0;
    bool found = false;

  private:
    const Display& display_;
    std::int64_t at_ns_;
};

int firstPollAt(const std::string& path, std::int64_t at_ns) {
    HeadlessRun run(readReplayFile(path));
    FirstPollAt probe(run.display, at_ns);
    run.display.setObserver(&probe);
    run.run();
    std::cout << (probe.found ? probe.first : probe.last) << "\n";
    return 0;
}

}  // namespace
}  // namespace frondel

int main(int argc, char** argv) {
    const std::string command = argc == 4 ? argv[1] : "";
    try {
        if (command == "make-replay") {
            return frondel::makeReplay(std::stoll(argv[2]), argv[3]);
        }
        if (command == "virtual-time") {
            return frondel::virtualTime(argv[2], std::stoll(argv[3]));
        }
        if (command == "first-poll-at") {
            return frondel::firstPollAt(argv[2], std::stoll(argv[3]));
        }
    } catch (const std::exception& error) {
        std::cerr << "frondel_pace_tool: " << error.what() << "\n";
        return 1;
    }
    std::cerr << "usage: frondel_pace_tool make-replay POLLS FILE | virtual-time FILE POLL | "
                 "first-poll-at FILE NS\n";
    return 2;
}
