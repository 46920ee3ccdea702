#pragma once
// Runs a piece of a test in a forked child with a deadline, so that a hang fails the test
// instead of stopping the suite. The child ends with the body's result as its exit code.

#include <functional>
#include <string>

struct ChildResult {
    bool finished = false; // false: killed at the deadline
    int exitCode = -1;     // the body's result; -1 when the child did not exit normally
    std::string Describe() const;
};

ChildResult RunInChild(const std::function<int()>& body, int deadlineMs);
