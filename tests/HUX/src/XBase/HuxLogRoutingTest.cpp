/*
 * Checks which log levels reach the second of two sinks as the debug output flags change. Both
 * process-wide channel sets write into the same pair of capture streams, so a test writes to a
 * level's input and looks at what each capture heard. The fixture builds the levels with the
 * second sink off; MakeReady then opens the routing, and from there a flag change takes effect at
 * once. The sets outlive the fixture, so TearDown has to detach the captures.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "LogCaptureStream.h"
#include "XBase/HuxLogChannelSet.h"
#include "XBase/HuxLogRouting.h"

namespace
{
HuxLogChannelSet& SetOf(int which)
{
    return which == 0 ? HuxLogChannelSet::First() : HuxLogChannelSet::Second();
}

// Both process sets over two captures: the first sink and the second sink of both sets.
class LogRouting : public ::testing::Test
{
protected:
    void SetUp() override { Build(); }

    void Build()
    {
        // With routing not ready, a flag change is only stored, so no level can gain its second
        // sink before MakeReady.
        HuxSetLogRoutingReady(false);
        for (int which = 0; which < 2; ++which)
        {
            HuxLogChannelSet& set = SetOf(which);
            set.SetFirstSink(&m_first);
            set.SetSecondSink(&m_second);
            for (int level = 0; level < HuxLogChannelSet::kLevelCount; ++level)
                set.SetSecondSinkEnabled(level, false);
            HuxLogChannelSet::CreateLevelStreams(&set);
        }
    }

    // What the start-up does once the sets exist: level 0's second sink on, ready, the flags.
    void MakeReady()
    {
        for (int which = 0; which < 2; ++which)
            SetOf(which).ApplySecondSink(HuxLogChannelSet::kLevel_Message, true);
        HuxSetLogRoutingReady(true);
        // Setting the flags to the value they already have looks idle, but it applies flags that
        // were stored before routing was ready.
        HuxSetDebugOutputFlags(HuxGetDebugOutputFlags());
    }

    void TearDown() override
    {
        HuxSetLogRoutingReady(false);
        HuxSetDebugOutputFlags(kHuxLogDefaultFlags);
        for (int which = 0; which < 2; ++which)
        {
            HuxLogChannelSet& set = SetOf(which);
            // The captures die with the fixture. Clearing the sinks and rebuilding the level
            // streams keeps the process-wide sets from holding on to them.
            set.SetFirstSink(nullptr);
            set.SetSecondSink(nullptr);
            HuxLogChannelSet::CreateLevelStreams(&set);
        }
    }

    // Which of the six levels (first set 0..2, second set 0..2) reach the second sink.
    std::string ReachSecond()
    {
        std::string reach;
        for (int which = 0; which < 2; ++which)
        {
            for (int level = 0; level < HuxLogChannelSet::kLevelCount; ++level)
            {
                // Both captures are emptied before each write, so a letter in the answer speaks
                // for one level alone.
                m_first.Clear();
                m_second.Clear();
                SetOf(which).GetLevelInput(level)->Write("x\n", 2, nullptr);
                EXPECT_EQ(m_first.Text(), "x\n") << "the first sink hears every level";
                reach += m_second.Text().empty() ? '-' : 'S';
            }
        }
        return reach;
    }

    LogCaptureStream m_first;
    LogCaptureStream m_second;
};
} // namespace

TEST(HuxLogOption, TextsGiveTheirFlags)
{
    const struct
    {
        const char* text;
        uint32_t flags;
    } cases[] = {
        {"ALL", 63}, {"WARN", 54}, {"ERROR", 20}, {"warn", 0}, {"All", 0}, {"", 0}, {"WARN ", 0}, {"NONE", 0}, {nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HuxLogOptionFlags(c.text), c.flags) << (c.text != nullptr ? c.text : "(null)");
}

TEST_F(LogRouting, FlagsChooseTheLevelsThatReachTheSecondSink)
{
    MakeReady();
    // Order of the answer: first set messages, warnings, errors; second set the same.
    const struct
    {
        uint32_t flags;
        const char* reach;
    } cases[] = {
        {63, "SSSSSS"},
        {54, "-SS-SS"},
        {20, "--S--S"},
        {0, "------"},
        {kHuxLogFirstWarnings, "-S----"},
        {kHuxLogSecondErrors, "-----S"},
        {kHuxLogSecondWarnings, "----S-"},
        {kHuxLogSecondMessages | 0xFFFFFFC0u, "---S--"},
    };
    // The flag bits do not follow the order of the answer. 20 is 4 + 16 and lights the two error
    // levels; 54 adds 2 + 32 for the warnings, and 63 adds 1 + 8 for the messages. Bits above 63
    // choose no level.
    for (const auto& c : cases)
    {
        HuxSetDebugOutputFlags(c.flags);
        // The value is returned whole, including the high bits that play no part in routing.
        EXPECT_EQ(HuxGetDebugOutputFlags(), c.flags);
        EXPECT_EQ(ReachSecond(), c.reach) << "flags " << c.flags;
    }
}

TEST_F(LogRouting, FlagsBeforeRoutingIsReadyAreOnlyStored)
{
    // 8 is the bit for the second set's messages, the fourth letter of the answer.
    HuxSetDebugOutputFlags(8);
    EXPECT_EQ(HuxGetDebugOutputFlags(), 8u);
    // Nothing rebuilt yet: the levels hold their first sink alone.
    EXPECT_EQ(ReachSecond(), "------");
    MakeReady();
    EXPECT_EQ(ReachSecond(), "---S--");
}

TEST_F(LogRouting, ApplyingTheSameFlagsTwiceLeavesNoDuplicateTargets)
{
    MakeReady();
    HuxSetDebugOutputFlags(63);
    HuxSetDebugOutputFlags(63);
    for (int which = 0; which < 2; ++which)
    {
        // Two targets are the first and the second sink. A rebuild that added to the old targets
        // would count more.
        for (int level = 0; level < HuxLogChannelSet::kLevelCount; ++level)
            EXPECT_EQ(SetOf(which).GetLevelStream(level)->GetStreamCount(), 2u);
    }
    m_first.Clear();
    HuxLogChannelSet::First().GetLevelInput(HuxLogChannelSet::kLevel_Error)->Write("e\n", 2, nullptr);
    EXPECT_EQ(m_first.Text(), "e\n");
}

// Both sinks are set to the level's own input, and both must be refused: a level holding itself
// would pass a write back to itself without end. Left with no target, the level still answers a
// write with S_OK.
TEST_F(LogRouting, ALevelNeverHoldsItselfAsATarget)
{
    HuxLogChannelSet& set = HuxLogChannelSet::First();
    set.SetFirstSink(set.GetLevelInput(HuxLogChannelSet::kLevel_Message));
    set.SetSecondSink(set.GetLevelInput(HuxLogChannelSet::kLevel_Message));
    HuxLogChannelSet::CreateLevelStreams(&set);
    set.ApplySecondSink(HuxLogChannelSet::kLevel_Message, true);
    EXPECT_EQ(set.GetLevelStream(HuxLogChannelSet::kLevel_Message)->GetStreamCount(), 0u);
    EXPECT_EQ(set.GetLevelInput(HuxLogChannelSet::kLevel_Message)->Write("x\n", 2, nullptr), S_OK);
}

TEST_F(LogRouting, LinesWrittenDuringRebuildsAreNeitherLostNorCrash)
{
    MakeReady();
    constexpr int kLines = 4000;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // The input is fetched once and used across all the rebuilds, so a rebuild must leave this
        // pointer valid.
        IXSequentialStream* errors = HuxLogChannelSet::Second().GetLevelInput(HuxLogChannelSet::kLevel_Error);
        for (int i = 0; i < kLines; ++i)
            errors->Write("line\n", 5, nullptr);
        done.store(true);
    });
    uint32_t flags = 0;
    while (!done.load())
    {
        HuxSetDebugOutputFlags(flags);
        // Toggling this bit makes successive calls add and remove the second sink on the very
        // level the writer is using.
        flags ^= kHuxLogSecondErrors;
    }
    writer.join();
    // The first sink is attached throughout every rebuild: it heard every line.
    EXPECT_EQ(m_first.WriteCount(), static_cast<size_t>(kLines));
}
