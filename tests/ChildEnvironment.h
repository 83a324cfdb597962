// The environment a test program's child (the same program again, told on its command line which
// tests to run) starts with: this process's, less GoogleTest's variables that shape a run. The
// sharding ones would make the child run its share of the one test it is asked for (often
// nothing); a shuffle, repeat, brief or filter set for the parent's run would reorder, repeat or
// hide the very tests the child was asked for in its order, and an output file would take the
// parent's report. The rest (the sanitiser options, colour, paths) are kept.
#pragma once

#include <string>
#include <vector>

namespace ChildEnvironment
{
inline std::vector<std::string> Without(char** from)
{
    static const char* const kRunShaping[] = {
        "GTEST_TOTAL_SHARDS=",  "GTEST_SHARD_INDEX=",  "GTEST_SHARD_STATUS_FILE=", "GTEST_SHUFFLE=",
        "GTEST_RANDOM_SEED=",   "GTEST_REPEAT=",       "GTEST_BRIEF=",             "GTEST_FILTER=",
        "GTEST_FAIL_FAST=",     "GTEST_OUTPUT=",       "GTEST_LIST_TESTS=",        "GTEST_FLAGFILE=",
        "GTEST_ALSO_RUN_DISABLED_TESTS=", "GTEST_RECREATE_ENVIRONMENTS_WHEN_REPEATING="};
    std::vector<std::string> env;
    for (char** e = from; *e != nullptr; ++e)
    {
        bool shaping = false;
        for (const char* prefix : kRunShaping)
            shaping = shaping || std::string(*e).rfind(prefix, 0) == 0;
        if (!shaping)
            env.emplace_back(*e);
    }
    return env;
}
} // namespace ChildEnvironment
