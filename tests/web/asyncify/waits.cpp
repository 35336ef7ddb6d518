// A program whose one wait is reached as the page's frame wait is: through a virtual call, a
// std::function and a call under a try, so that the Asyncify list must follow all three.
#include <emscripten.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

// NOLINTBEGIN: the body is JavaScript
EM_ASYNC_JS(void, wait_a_moment, (),
            { await new Promise(function(resolve) { setTimeout(resolve, 1); }); });
// NOLINTEND

namespace {

class Waiter {
  public:
    virtual ~Waiter() = default;
    virtual int waitTimes(int times) = 0;
};

// Never chosen, but for the compiler either waiter may take the call.
class Counter final : public Waiter {
  public:
    int waitTimes(int times) override { return times; }
};

class Sleeper final : public Waiter {
  public:
    int waitTimes(int times) override {
        const std::function<void()> wait = [] { wait_a_moment(); };
        for (int i = 0; i < times; ++i) {
            wait();
        }
        return times;
    }
};

int waitUnderTry(Waiter& waiter, int times) {
    try {
        return waiter.waitTimes(times);
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

int main(int argc, char** /*argv*/) {
    std::unique_ptr<Waiter> waiter = std::make_unique<Sleeper>();
    if (argc > 100) {
        waiter = std::make_unique<Counter>();
    }
    std::printf("waited %d times\n", waitUnderTry(*waiter, argc + 2));
    return 0;
}
