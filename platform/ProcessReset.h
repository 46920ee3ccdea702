#pragma once
// Resets of process-wide state for tests. Each module adds its reset when its state first exists.

#include <functional>

namespace ProcessReset {

void add(std::function<void()> reset);
// Runs every reset, the last added first.
void runAll();

}  // namespace ProcessReset
