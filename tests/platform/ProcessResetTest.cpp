// Test resets of process-wide state.
#include "platform/ProcessReset.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<int>& order()
{
    static std::vector<int> calls;  // outlives every reset that refers to it
    return calls;
}

}  // namespace

TEST(ProcessReset, RunsEveryResetLastAddedFirst)
{
    ProcessReset::add([] { order().push_back(1); });
    ProcessReset::add([] { order().push_back(2); });
    order().clear();
    ProcessReset::runAll();
    ASSERT_EQ(order().size(), 2u);
    EXPECT_EQ(order()[0], 2);
    EXPECT_EQ(order()[1], 1);
    ProcessReset::add([] { ProcessReset::add([] {}); });  // adding from a reset does not deadlock
    ProcessReset::runAll();
}
