// The environment a test program's child (the same program again, asked for one test) starts
// with: this process's, less GoogleTest's sharding variables, which would make the child run its
// share of the one test it is asked for (often nothing) instead of the test.
#pragma once

#include <string>
#include <vector>

namespace ChildEnvironment
{
inline std::vector<std::string> Without(char** from)
{
    static const char* const kSharding[] = {"GTEST_TOTAL_SHARDS=", "GTEST_SHARD_INDEX=", "GTEST_SHARD_STATUS_FILE="};
    std::vector<std::string> env;
    for (char** e = from; *e != nullptr; ++e)
    {
        bool sharding = false;
        for (const char* prefix : kSharding)
            sharding = sharding || std::string(*e).rfind(prefix, 0) == 0;
        if (!sharding)
            env.emplace_back(*e);
    }
    return env;
}
} // namespace ChildEnvironment
