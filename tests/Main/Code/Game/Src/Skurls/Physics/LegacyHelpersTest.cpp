// The legacy animation counter, the float clamp and the angle in turns, as tables; the counter
// takes the game-wide rate that "LegacySkurlsAnimRate" sets.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Physics/LegacyHelpers.h"

namespace
{
// Comparing bit patterns tells -0.0f from 0.0f, which are equal as floats, and allows no rounding
// slack.
uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

class LegacyHelpersTest : public ::testing::Test
{
protected:
    // The rate belongs to the class, not to one counter, so the 0 read in the last test would
    // otherwise carry over into counters started by later tests in the same process.
    void TearDown() override
    {
        LegacyAnimCounter::SetGameRate(LegacyAnimCounter::kDefaultRate);
        GameVars::Destroy();
    }
};
} // namespace

TEST_F(LegacyHelpersTest, ClampFloatLetsTheLowBoundWin)
{
    struct Case
    {
        float value, low, high, expected;
    };
    // With the bounds crossed, as in value 1, low 2, high 0, the answer is low, 2, although 1 is
    // also over high. In the last row -0.0f is not below 0.0f, so it comes back with its sign bit
    // kept.
    for (const Case& c :
         {Case{0.3f, 0.4f, 0.6f, 0.4f}, Case{1.0f, 2.0f, 0.0f, 2.0f}, Case{0.5f, 0.4f, 0.6f, 0.5f},
          Case{0.7f, 0.4f, 0.6f, 0.6f}, Case{-0.0f, 0.0f, 1.0f, -0.0f}})
        EXPECT_EQ(Bits(ClampFloat(c.value, c.low, c.high)), Bits(c.expected))
            << c.value << " " << c.low << " " << c.high;
}

// A NaN compares false both ways, so without a test of its own it would come back unlimited.
TEST_F(LegacyHelpersTest, ClampFloatAnswersTheLowBoundForANaN)
{
    struct Case
    {
        float value, low, high;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The crossed bounds of the third row show that a NaN gets low even when low is the larger
    // bound.
    for (const Case& c : {Case{nan, 0.0f, 1.0f}, Case{-nan, 0.4f, 0.6f}, Case{nan, 2.0f, 0.0f}, Case{nan, -3.0f, 3.0f}})
        EXPECT_EQ(Bits(ClampFloat(c.value, c.low, c.high)), Bits(c.low)) << c.low << " " << c.high;
    // Infinities are numbers, limited as any other.
    EXPECT_EQ(Bits(ClampFloat(inf, 0.0f, 1.0f)), Bits(1.0f));
    EXPECT_EQ(Bits(ClampFloat(-inf, 0.0f, 1.0f)), Bits(0.0f));
}

// The half turn has one answer here: (-1, 0) gives +0.5, while points below the axis are negative,
// so (-1, -1) gives -0.375.
TEST_F(LegacyHelpersTest, AngleInTurnsRunsOverMinusAHalfToAHalf)
{
    struct Case
    {
        float x, y;
        uint32_t expected;
    };
    // The quarter turns are exact; an eighth is pi/4 over 2 pi in floats, one unit below 0.125.
    for (const Case& c : {Case{0, 1, Bits(0.25f)}, Case{-1, 0, Bits(0.5f)}, Case{1, 0, Bits(0.0f)},
                          Case{0, -1, Bits(-0.25f)}, Case{1, 1, 0x3DFFFFFFu}, Case{-1, -1, Bits(-0.375f)}})
        EXPECT_EQ(Bits(AngleInTurns(c.x, c.y)), c.expected) << c.x << "," << c.y;
}

TEST_F(LegacyHelpersTest, TheCounterRunsAtTheGameRateOverItsDivisor)
{
    LegacyAnimCounter counter;
    counter.Start(7);
    EXPECT_EQ(counter.rate, 50.0f);
    EXPECT_EQ(counter.divisor, 10);
    // 50 x (1/60) / 10 = 1/12 frame a logic step: 5 frames a second.
    float expected = 0.0f;
    for (int step = 0; step < 60; ++step)
    {
        counter.Advance(1.0f / 60.0f);
        // Summed step by step in the counter's own order, so both gather the same rounding and can
        // match bit for bit; the total is only near 5.
        expected += 50.0f * (1.0f / 60.0f) / 10.0f;
    }
    EXPECT_EQ(Bits(counter.frame), Bits(expected));
    EXPECT_NEAR(counter.frame, 5.0f, 1e-4f);
    const float frame = counter.frame;
    counter.Advance(0.0f);
    counter.SetFrame(2.0f);
    int32_t animation = -1;
    float out = -1.0f;
    EXPECT_EQ(counter.Get(&animation, &out), frame) << "no time, and a running counter is not positioned";
    EXPECT_EQ(animation, 7);
    EXPECT_EQ(out, frame);

    counter.Clear();
    EXPECT_EQ(counter.animation, 0);
    EXPECT_EQ(counter.rate, 0.0f);
    EXPECT_EQ(counter.divisor, 0);
    // At the rate and divisor held before Clear this second would add 50 x 1 / 10 = 5 frames. With
    // both at 0, a plain division would give a NaN instead of the 0 expected.
    counter.Advance(1.0f);
    EXPECT_EQ(counter.frame, 0.0f) << "no animation: nothing runs";
    counter.SetFrame(3.0f);
    EXPECT_EQ(counter.Get(nullptr, nullptr), 3.0f) << "a stopped counter is positioned";

    // The frame is given along with the start because SetFrame has no effect once the counter
    // runs.
    counter.StartAt(9, 4.5f);
    EXPECT_EQ(counter.frame, 4.5f);
    EXPECT_EQ(counter.animation, 9);
}

TEST_F(LegacyHelpersTest, TheGameRateComesFromTheGameVariables)
{
    ASSERT_EQ(GameVars::Create(), S_OK);
    // Read before any file is loaded, so the key is absent and the default of 50 stays.
    LegacyAnimCounter::ReadGameRate();
    EXPECT_EQ(LegacyAnimCounter::GetGameRate(), 50.0f) << "a missing key keeps the rate";
    GameTestKit::ScratchFolder folder;
    ASSERT_EQ(GameVars::LoadFile(
                  folder.Write("Options.txt", "GameOptions = { LegacySkurlsAnimRate = 0; }").c_str()),
              S_OK);
    LegacyAnimCounter::ReadGameRate();
    EXPECT_EQ(LegacyAnimCounter::GetGameRate(), 0.0f);
    LegacyAnimCounter stopped;
    // Start takes the game rate into the counter, so the rate of 0 has to be read before this
    // call.
    stopped.Start(3);
    stopped.SetFrame(6.0f);
    stopped.Advance(1.0f);
    EXPECT_EQ(stopped.frame, 6.0f) << "started at rate 0 it can be positioned and does not run";
}
