// The UI clock: the speed of each play mode, and frames that never leap.
#include <gtest/gtest.h>

#include "ui/Items/cIP2_FrameClock.h"

TEST(cIP2_FrameClockTest, EachPlayModeHasItsSpeedAndUnknownModesStandStill)
{
    // Modes outside 2 to 7, negative ones included, have speed 0, but the clock still keeps the
    // number it was given. All the speeds are exact in binary, so they can be compared without a
    // tolerance.
    const struct
    {
        int32_t mode;
        double speed;
    } rows[] = {{0, 0.0}, {1, 0.0}, {2, 1.0}, {3, -1.0}, {4, 4.0}, {5, -4.0},
                {6, 0.5}, {7, -0.5}, {8, 0.0}, {9, 0.0}, {-1, 0.0}};
    for (const auto& row : rows)
    {
        cIP2_FrameClock clock;
        clock.SetPlayMode(row.mode);
        EXPECT_EQ(clock.m_Speed, row.speed) << row.mode;
        EXPECT_EQ(clock.m_PlayMode, row.mode);
    }
}

TEST(cIP2_FrameClockTest, AModeChangeAndALongGapEachCountAsOneFrame)
{
    cIP2_FrameClock clock;
    clock.Tick(10.0);
    EXPECT_EQ(clock.m_FrameCount, 0.0) << "mode 0 does not tick";

    clock.SetPlayMode(2);
    clock.Tick(10.0);
    EXPECT_DOUBLE_EQ(clock.m_TotalTime, 1.0 / 60.0) << "the first tick after a mode change";
    EXPECT_DOUBLE_EQ(clock.m_MeasuredRate, 60.0);
    // The step is 1/32 of a second, exact in binary. The rate is therefore exactly 32 and the
    // scale 60 / 32 = 1.875.
    clock.Tick(10.03125);
    EXPECT_EQ(clock.m_MeasuredRate, 32.0);
    EXPECT_EQ(clock.m_TimeScale, 1.875);
    // The gap of 0.5 seconds adds 1/60 to the total, which becomes 1/60 + 1/32 + 1/60.
    clock.Tick(10.53125);
    EXPECT_DOUBLE_EQ(clock.m_TotalTime, 2.0 / 60.0 + 0.03125) << "half a second is one frame";
    EXPECT_DOUBLE_EQ(clock.m_MeasuredRate, 60.0);
    EXPECT_EQ(clock.m_FrameCount, 3.0);

    clock.SetPlayMode(2);
    EXPECT_EQ(clock.m_LastTick, 10.53125) << "the same mode changes nothing";
    clock.SetPlayMode(6);
    EXPECT_EQ(clock.m_Speed, 0.5);
    EXPECT_EQ(clock.m_LastTick, cIP2_FrameClock::kNoTick);
    clock.Tick(20.0);
    EXPECT_DOUBLE_EQ(clock.m_TotalTime, 3.0 / 60.0 + 0.03125) << "and so is the tick after a change";
}

// The clock it is given can go back (the program started again in the process, its engine clock
// from the start): the UI never runs backwards, the tick is one frame.
TEST(cIP2_FrameClockTest, ATickEarlierThanTheLastCountsAsOneFrame)
{
    // The steps back are a middling one, a single frame and a huge one. Near 1e9 neighbouring
    // doubles are about 1.2e-7 apart, and rounding, multiplied by 60, can shift the scale by some
    // 4e-6. Hence the tolerance of 1e-5 below.
    for (const double back : {2.48, 1.0 / 60.0, 1e9})
    {
        SCOPED_TRACE(back);
        cIP2_FrameClock clock;
        clock.SetPlayMode(2);
        clock.Tick(5.0);
        clock.Tick(5.0 - back);
        EXPECT_EQ(clock.m_TimeScale, 1.0);
        EXPECT_DOUBLE_EQ(clock.m_TotalTime, 2.0 / 60.0);
        clock.Tick(5.0 - back + 1.0 / 60.0);
        EXPECT_NEAR(clock.m_TimeScale, 1.0, 1e-5) << "and the next one measures from it";
    }
}

TEST(cIP2_FrameClockTest, TheRenderTickMeasuresInBaseFrames)
{
    cIP2_FrameClock clock;
    clock.RenderTick(1.0);
    EXPECT_EQ(clock.m_RenderDelta, 1.0) << "mode 0 does not tick";
    clock.SetPlayMode(2);
    // The tick in mode 0 left no time behind, so this one measures from 0: 0.5 seconds times 60 is
    // 30 base frames. Unlike Tick, it does not shorten the long gap to one frame.
    clock.RenderTick(0.5);
    EXPECT_DOUBLE_EQ(clock.m_RenderDelta, 30.0);
    clock.Reset();
    EXPECT_EQ(clock.m_PlayMode, 0);
    EXPECT_EQ(clock.m_RenderDelta, 1.0);
    EXPECT_EQ(clock.m_LastRenderTick, 0.0);
}
