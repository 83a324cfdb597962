// A child run is asked for its tests on its command line; what the parent's environment set for
// the parent's own run (a shuffle, a brief log) must not reach it, or an order test run by a
// developer with GTEST_SHUFFLE set meets its tests in another order and fails, or passes without
// meeting the order at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "HUX/src/XBase/RunAlone.h"
#include "OnScopeEnd.h"

TEST(ChildEnvironmentTest, DropsWhatShapesTheParentsRunAndKeepsTheRest)
{
    std::string vars[] = {"GTEST_SHUFFLE=1",       "GTEST_RANDOM_SEED=7",  "GTEST_REPEAT=3",
                          "GTEST_BRIEF=1",         "GTEST_FILTER=Other.*", "GTEST_OUTPUT=xml:out.xml",
                          "GTEST_FAIL_FAST=1",     "GTEST_COLOR=no",       "ASAN_OPTIONS=halt_on_error=1",
                          "GTEST_SHARD_INDEX=2",   "PATH=/usr/bin"};
    std::vector<char*> from;
    for (std::string& v : vars)
        from.push_back(v.data());
    from.push_back(nullptr);
    EXPECT_EQ(ChildEnvironment::Without(from.data()),
              (std::vector<std::string>{"GTEST_COLOR=no", "ASAN_OPTIONS=halt_on_error=1", "PATH=/usr/bin"}));
}

// The two tests the child below is asked for, in this order.
TEST(RunAloneChildOrder, First) {}
TEST(RunAloneChildOrder, Second) {}

TEST(RunAloneTest, AChildRunsItsTestsInDeclaredOrderWhateverTheParentsEnvironmentShuffles)
{
    if (RunAlone::IsAloneChild())
        return; // only the parent asks
    // Set as a developer shuffling the whole program would; a brief log shows no passing test's
    // start. Of three seeds, at least one puts the two the other way round.
    setenv("GTEST_SHUFFLE", "1", 1);
    setenv("GTEST_BRIEF", "1", 1);
    OnScopeEnd restore([] {
        unsetenv("GTEST_SHUFFLE");
        unsetenv("GTEST_RANDOM_SEED");
        unsetenv("GTEST_BRIEF");
    });
    for (int run = 0; run < 3; ++run)
    {
        setenv("GTEST_RANDOM_SEED", std::to_string(run + 1).c_str(), 1);
        std::string log;
        ASSERT_TRUE(RunAlone::RunInChild("RunAloneChildOrder.First:RunAloneChildOrder.Second", 2, &log)) << log;
        const size_t first = log.find("[ RUN      ] RunAloneChildOrder.First");
        const size_t second = log.find("[ RUN      ] RunAloneChildOrder.Second");
        ASSERT_NE(first, std::string::npos) << log;
        ASSERT_NE(second, std::string::npos) << log;
        EXPECT_LT(first, second) << "seed " << run + 1 << "\n" << log;
    }
}
