// A program whose waits are reached as the page's are: through a virtual call, std::functions
// holding a lambda and a plain function, calls under a try, and, as the viewer's reading of a
// replay waits, a std::function of a 64-bit argument whose lambda calls a virtual with a
// temporary (so through an exception trampoline that splits the 64-bit argument), so that the
// Asyncify list must follow them all.
#include <emscripten.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

// NOLINTBEGIN: the body is JavaScript
EM_ASYNC_JS(void, wait_a_moment, (),
            { await new Promise(function(resolve) { setTimeout(resolve, 1); }); });
// NOLINTEND

namespace {

class Waiter {
  public:
    virtual ~Waiter() = default;
    virtual int waitTimes(int times) = 0;
    virtual void waitAt(long long at_ns, const std::string& why) = 0;
};

// Never chosen, but for the compiler either waiter may take the calls.
class Counter final : public Waiter {
  public:
    int waitTimes(int times) override { return times; }
    void waitAt(long long /*at_ns*/, const std::string& /*why*/) override {}
};

void waitIfEven(int i) {
    if (i % 2 == 0) {
        wait_a_moment();
    }
}

class Sleeper final : public Waiter {
  public:
    int waitTimes(int times) override {
        const std::function<void()> wait = [] { wait_a_moment(); };
        const std::function<void(int)> plain = waitIfEven;
        for (int i = 0; i < times; ++i) {
            wait();
            plain(i);
        }
        return times;
    }
    void waitAt(long long at_ns, const std::string& why) override {
        if (at_ns >= 0 && !why.empty()) {
            wait_a_moment();
        }
    }
};

int waitUnderTry(Waiter& waiter, int times) {
    try {
        return waiter.waitTimes(times);
    } catch (const std::exception&) {
        return -1;
    }
}

// Every step of a reading calls what watches it, as a host's pace is watched: from a member
// the compiler cannot see through.
class Steps {
  public:
    void watch(std::function<void(long long)> each) { each_ = std::move(each); }
    [[gnu::noinline]] int run(int steps) const {
        for (int i = 0; i < steps; ++i) {
            each_(static_cast<long long>(i) * 1000000000LL);
        }
        return steps;
    }

  private:
    std::function<void(long long)> each_;
};

// The steps the watch saw: a function left out of the instrumentation is run again from its
// start when the program resumes, and counts a step twice.
int readSteps(Waiter& waiter, int steps) {
    Steps reading;
    int seen = 0;
    reading.watch([&waiter, &seen](long long at_ns) {
        ++seen;
        waiter.waitAt(at_ns, std::to_string(at_ns));
    });
    reading.run(steps);
    return seen;
}

}  // namespace

int main(int argc, char** /*argv*/) {
    std::unique_ptr<Waiter> waiter = std::make_unique<Sleeper>();
    if (argc > 100) {
        waiter = std::make_unique<Counter>();
    }
    const int waited = waitUnderTry(*waiter, argc + 2);
    std::printf("waited %d times, read %d steps\n", waited, readSteps(*waiter, argc + 1));
    return 0;
}
