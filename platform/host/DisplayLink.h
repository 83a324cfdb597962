// The host's display refresh: the main thread's run loop calls every registered frame source
// once per display frame at 60 Hz (a source asking for fewer frames a second is called on a
// matching share of them), pacing the frames to the refresh slots of the monotonic clock unless
// pacing is off; as on a display, a frame that overruns misses the slots it ran through.
// The Metal view is a frame source; UIApplicationMain runs the loop until its frame limit.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace host
{
// The time a display link keeps to: the monotonic clock and a wait on it. Tests hand the link
// a clock of their own, so they can check its pacing without waiting.
class DisplayClock
{
public:
    typedef std::chrono::steady_clock::time_point TimePoint;

    virtual ~DisplayClock() = default;
    virtual TimePoint Now() = 0;
    virtual void SleepUntil(TimePoint when) = 0;

    // The process's monotonic clock.
    static DisplayClock& Steady();
};

class FrameSource
{
public:
    virtual ~FrameSource() = default;
    // Frames a second the source wants; 0 or more than the display's rate means every frame.
    virtual uint32_t GetPreferredFramesPerSecond() const = 0;
    // One display frame, on the main thread.
    virtual void OnDisplayFrame() = 0;
};

class DisplayLink
{
public:
    static constexpr uint32_t kDisplayRate = 60;
    static constexpr int64_t kNoLimit = -1;

    // The main run loop's link.
    static DisplayLink& Main();

    // Sources are held unowned; a source removes itself before it goes.
    void Add(FrameSource* source);
    void Remove(FrameSource* source);
    bool Contains(const FrameSource* source) const;

    // Runs display frames until frameLimit of them have run (kNoLimit: until Stop) and
    // answers how many ran. Stop may come from another thread or a signal handler.
    uint64_t Run(int64_t frameLimit);
    void Stop() { m_stop.store(true, std::memory_order_relaxed); }
    // One display frame now, unpaced: each due source once, in the order they were added.
    void RunFrame();

    // Pacing to the display rate (on by default); tests turn it off.
    void SetPaced(bool paced) { m_paced = paced; }
    bool IsPaced() const { return m_paced; }
    // The clock pacing reads; null goes back to the monotonic clock.
    void SetClock(DisplayClock* clock) { m_pClock = clock != nullptr ? clock : &DisplayClock::Steady(); }
    // Display frames since the process began.
    uint64_t GetFrameCount() const { return m_frameCount; }

private:
    std::vector<FrameSource*> m_sources;
    std::atomic<bool> m_stop{false};
    bool m_paced = true;
    DisplayClock* m_pClock = &DisplayClock::Steady();
    uint64_t m_frameCount = 0;
};
} // namespace host
