// A child test program starts without the sharding of the shard that spawned it: with the
// variables inherited it would run its share of the one test it is asked for, often none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PoolRun.h"

TEST(PoolRunChildEnvironment, DropsTheShardingVariablesAndKeepsTheRest)
{
    std::string vars[] = {"GTEST_TOTAL_SHARDS=40", "ASAN_OPTIONS=halt_on_error=1", "GTEST_SHARD_INDEX=7",
                          "GTEST_SHARD_STATUS_FILE=/tmp/s", "GTEST_COLOR=no", "PATH=/usr/bin"};
    std::vector<char*> from;
    for (std::string& v : vars)
        from.push_back(v.data());
    from.push_back(nullptr);
    const std::vector<std::string> env = PoolRun::ChildEnvironment(from.data());
    EXPECT_EQ(env, (std::vector<std::string>{"ASAN_OPTIONS=halt_on_error=1", "GTEST_COLOR=no", "PATH=/usr/bin"}));
}
