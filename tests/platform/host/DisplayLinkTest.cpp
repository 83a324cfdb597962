/*
 * Drives the display link with sources that count their frames and can act from inside a frame.
 * The rate and removal tests switch pacing off and so run without waiting, while the stall test
 * keeps it on and puts in a clock moved by hand, which makes its times exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "host/DisplayLink.h"

namespace
{
class CountingSource : public host::FrameSource
{
public:
    explicit CountingSource(uint32_t fps) : m_fps(fps) {}
    uint32_t GetPreferredFramesPerSecond() const override { return m_fps; }
    void OnDisplayFrame() override
    {
        ++frames;
        if (onFrame)
            onFrame();
    }
    uint32_t frames = 0;
    // Runs after the count is raised, so a callback that sees frames == 3 is inside the third
    // frame.
    std::function<void()> onFrame;

private:
    uint32_t m_fps;
};

// A clock that moves only when the link sleeps or a test moves it.
class ManualClock final : public host::DisplayClock
{
public:
    TimePoint Now() override { return now; }
    // Takes the later of the two times, so a sleep until a moment already past does not turn the
    // clock back.
    void SleepUntil(TimePoint when) override { now = std::max(now, when); }
    TimePoint now{std::chrono::seconds(100)};
};
} // namespace

TEST(DisplayLinkTest, SourcesRunAtTheirShareOfSixtyFrames)
{
    struct Case
    {
        uint32_t fps;
        uint32_t calls; // in 60 display frames
    };
    // Rates of 0 and above 60 run on every display frame. 45 does not divide 60, so its source
    // must skip frames unevenly and still reach 45 calls.
    const Case cases[] = {{60, 60}, {0, 60}, {120, 60}, {30, 30}, {20, 20}, {1, 1}, {45, 45}};
    for (const Case& c : cases)
    {
        host::DisplayLink link;
        link.SetPaced(false);
        CountingSource source(c.fps);
        link.Add(&source);
        EXPECT_EQ(link.Run(60), 60u);
        EXPECT_EQ(source.frames, c.calls) << c.fps;
    }
}

TEST(DisplayLinkTest, StopEndsAnUnlimitedRunAndRemovedSourcesAreNotCalled)
{
    host::DisplayLink link;
    link.SetPaced(false);
    CountingSource first(60);
    CountingSource second(60);
    first.onFrame = [&]
    {
        if (first.frames == 3)
            link.Remove(&second);
        if (first.frames == 5)
            link.Stop();
    };
    link.Add(&first);
    link.Add(&second);
    // Were the source added twice, its count would rise by two a frame and it would stop the run
    // too early.
    link.Add(&first); // once only
    // Stop is called during the fifth frame, which still counts.
    EXPECT_EQ(link.Run(host::DisplayLink::kNoLimit), 5u);
    EXPECT_EQ(first.frames, 5u);
    EXPECT_EQ(second.frames, 2u) << "removed during the third frame, before its turn";
    EXPECT_EQ(link.GetFrameCount(), 5u);
}

TEST(DisplayLinkTest, AfterAStalledFrameTheNextWaitsForTheNextRefreshSlot)
{
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    host::DisplayLink link;
    ManualClock clock;
    link.SetClock(&clock);
    const host::DisplayClock::TimePoint start = clock.now;
    CountingSource source(60);
    std::vector<nanoseconds> times;
    source.onFrame = [&]
    {
        times.push_back(clock.now - start);
        // The third frame starts at slot 2 and holds the clock for 250 ms, as a slow frame would.
        if (source.frames == 3)
            clock.now += milliseconds(250);
    };
    link.Add(&source);
    EXPECT_EQ(link.Run(8), 8u);

    const nanoseconds period(1000000000LL / host::DisplayLink::kDisplayRate);
    // With a period of 16666666 ns the stall ends at 283333332 ns, 10 ns after slot 17 begins.
    // That slot is therefore missed, and rounding up gives 18.
    const nanoseconds stallEnd = 2 * period + milliseconds(250);
    ASSERT_EQ(times.size(), 8u);
    EXPECT_EQ(times[0], nanoseconds(0));
    EXPECT_EQ(times[1], period);
    EXPECT_EQ(times[2], 2 * period);
    // The first slot not before the stall's end (slot 18), then one frame a slot: the 15
    // refreshes the stall took are missed, not run back to back.
    const int64_t firstSlot = (stallEnd + period - nanoseconds(1)) / period;
    EXPECT_EQ(firstSlot, 18);
    // Frames 3 to 7 fall on slots 18 to 22.
    for (size_t i = 3; i < times.size(); ++i)
        EXPECT_EQ(times[i], period * (firstSlot + static_cast<int64_t>(i) - 3)) << "frame " << i;
}
