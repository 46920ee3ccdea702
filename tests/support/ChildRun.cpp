/*
 * Forks the test process, runs the body in the child and polls for its end every 10 ms; a failed
 * fork returns the default result, unfinished.
 */
#include "support/ChildRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

std::string ChildResult::Describe() const
{
    if (!finished)
        return "the child did not end before its deadline";
    return "the child ended with " + std::to_string(exitCode);
}

ChildResult RunInChild(const std::function<int()>& body, int deadlineMs)
{
    // Output still buffered here would be copied into the child and printed twice.
    std::fflush(nullptr);
    ChildResult result;
    const pid_t pid = ::fork();
    if (pid < 0)
        return result;
    if (pid == 0) {
        const int code = body();
        // _exit does not flush stdio buffers, so the child's output would be lost.
        std::fflush(nullptr);
        ::_exit(code);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    result.finished = true;
    // A child ended by a signal counts as finished, with -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
