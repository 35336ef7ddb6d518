// Other programs for the application tests: the keeping tool run to its end, or held by strace
// at a chosen moment so that another program's steps come in between.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace frondel::testing {

inline constexpr int notRun = 127;

// Starts `arguments`, its standard output thrown away; its process.
inline pid_t startProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        execvp(argv[0], argv.data());
        _exit(notRun);
    }
    return child;
}

inline int exitStatus(pid_t process) {
    int status = 0;
    waitpid(process, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline int runProgram(const std::vector<std::string>& arguments) {
    return exitStatus(startProgram(arguments));
}

// A program stopped as soon as its first fsync returns: it has written its file and not yet put
// it under its name. strace -D keeps the program the test's own child.
class HeldProgram {
  public:
    explicit HeldProgram(std::vector<std::string> arguments) {
        // LeakSanitizer cannot look at a traced program, in a build with the sanitizers.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        const std::string noLeakCheck =
            "ASAN_OPTIONS=" +
            (sanitizer != nullptr ? std::string(sanitizer) + ":" : std::string()) +
            "detect_leaks=0";
        arguments.insert(arguments.begin(),
                         {"strace", "-D", "-f", "-qq", "-o", "/dev/null", "-E", noLeakCheck,
                          "--trace=fsync", "--inject=fsync:signal=SIGSTOP:when=1"});
        process_ = startProgram(arguments);
        // The real parent of a traced program hears of its stop once the stop is complete.
        int status = 0;
        waitpid(process_, &status, WUNTRACED);
        if (!WIFSTOPPED(status)) {
            ended_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }
    ~HeldProgram() {
        if (ended_ < 0) {
            kill(process_, SIGKILL);
            exitStatus(process_);
        }
    }
    HeldProgram(const HeldProgram&) = delete;
    HeldProgram& operator=(const HeldProgram&) = delete;

    // False when the program ended instead: without strace, `notRun`.
    bool held() const { return ended_ < 0; }
    int endedWith() const { return ended_; }

    // Lets it go on; its exit status.
    int release() {
        kill(process_, SIGCONT);
        ended_ = exitStatus(process_);
        return ended_;
    }
    void killNow() {
        kill(process_, SIGKILL);
        ended_ = exitStatus(process_);
    }

  private:
    pid_t process_ = -1;
    int ended_ = -1;
};

}  // namespace frondel::testing
