/*
 * Registers debug channel names and checks the indices and levels that come back. Indices are
 * handed out in order from 0, and a name already held returns its old index whatever its case.
 * Most tests use a table of their own; the last goes through the free functions, which share one
 * table for the process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ios/DebugChannelRegistry.h"

TEST(DebugChannelRegistry, NamesAreReusedWithoutRegardToCase)
{
    DebugChannelRegistry channels;
    EXPECT_EQ(channels.Register("NetGame"), 0);
    EXPECT_EQ(channels.Register("NetSync"), 1);
    // The whole name is compared: "NetGame2" and "NetGam" differ from "NetGame" by one letter at
    // the end, and each gets a new entry.
    const struct
    {
        const char* name;
        int32_t index;
    } cases[] = {{"netgame", 0}, {"NETGAME", 0},  {"NetSync", 1},
                 {"nEtSyNc", 1}, {"NetGame2", 2}, {"NetGam", 3}};
    for (const auto& c : cases)
        EXPECT_EQ(channels.Register(c.name), c.index) << c.name;
    // The spelling of the first registration is kept, not that of later lookups.
    EXPECT_STREQ(channels.GetName(0), "NetGame");
    EXPECT_EQ(channels.GetLevel(0), 0u);
}

TEST(DebugChannelRegistry, The73rdNameGetsMinusOne)
{
    DebugChannelRegistry channels;
    std::vector<std::string> names;
    for (int i = 0; i < 73; ++i)
        names.push_back("Channel" + std::to_string(i));
    for (int i = 0; i < 72; ++i)
        EXPECT_EQ(channels.Register(names[i].c_str()), i);
    EXPECT_EQ(channels.Register(names[72].c_str()), -1);
    // A full table still finds the names it holds.
    EXPECT_EQ(channels.Register("CHANNEL71"), 71);
    EXPECT_EQ(channels.Register(nullptr), -1);
}

TEST(DebugChannelRegistry, LevelsAreSetForAllAndByName)
{
    DebugChannelRegistry channels;
    channels.Register("CameraMan");
    channels.Register("SaveGameMan");
    channels.SetAllLevels(3);
    // An unknown name changes no level and takes no entry, as the loop over the whole table and
    // the later index 2 show.
    channels.SetLevel("NotRegistered", 9);
    for (int32_t i = 0; i < DebugChannelRegistry::kEntryCount; ++i)
        EXPECT_EQ(channels.GetLevel(i), 3u) << "entry " << i;
    channels.SetLevel("savegameman", 5);
    EXPECT_EQ(channels.GetLevel(1), 5u);
    EXPECT_EQ(channels.GetLevel(0), 3u);
    // A free entry keeps the level it was given; registering it sets level 0.
    EXPECT_EQ(channels.Register("Network"), 2);
    EXPECT_EQ(channels.GetLevel(2), 0u);
}

TEST(DebugChannelRegistry, TheProcessTableServesTheFreeFunctions)
{
    const int32_t index = RegisterDebugChannel("HuxPlatform::FileEnumTest");
    // The table is shared with the rest of the process, so the exact index cannot be assumed.
    ASSERT_GE(index, 0);
    EXPECT_EQ(RegisterDebugChannel("huxplatform::fileenumtest"), index);
    SetDebugChannelLevel("HUXPLATFORM::FILEENUMTEST", 4);
    EXPECT_EQ(DebugChannelRegistry::Process().GetLevel(index), 4u);
    SetAllDebugChannelLevels(0);
    EXPECT_EQ(DebugChannelRegistry::Process().GetLevel(index), 0u);
}
