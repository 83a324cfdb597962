#include "host/DisplayLink.h"

#include <algorithm>
#include <thread>

namespace host
{
namespace
{
// Whether a source at rate fps is due in display frame `frame`: the frames where the
// source's own frame count, frame × fps / 60, steps to the next whole number.
bool IsDue(uint32_t fps, uint64_t frame)
{
    if (fps == 0 || fps >= DisplayLink::kDisplayRate)
        return true;
    return (frame * fps) / DisplayLink::kDisplayRate != ((frame + 1) * fps) / DisplayLink::kDisplayRate;
}
} // namespace

namespace
{
class SteadyDisplayClock final : public DisplayClock
{
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void SleepUntil(TimePoint when) override { std::this_thread::sleep_until(when); }
};
} // namespace

DisplayClock& DisplayClock::Steady()
{
    static SteadyDisplayClock clock;
    return clock;
}

DisplayLink& DisplayLink::Main()
{
    static DisplayLink link;
    return link;
}

void DisplayLink::Add(FrameSource* source)
{
    if (source != nullptr && !Contains(source))
        m_sources.push_back(source);
}

void DisplayLink::Remove(FrameSource* source)
{
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

bool DisplayLink::Contains(const FrameSource* source) const
{
    return std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end();
}

void DisplayLink::RunFrame()
{
    // A snapshot: a frame may add or remove sources; removed ones are not called.
    const std::vector<FrameSource*> sources = m_sources;
    for (FrameSource* source : sources)
    {
        if (Contains(source) && IsDue(source->GetPreferredFramesPerSecond(), m_frameCount))
            source->OnDisplayFrame();
    }
    ++m_frameCount;
}

uint64_t DisplayLink::Run(int64_t frameLimit)
{
    m_stop.store(false, std::memory_order_relaxed);
    const DisplayClock::TimePoint start = m_pClock->Now();
    const std::chrono::nanoseconds period(1000000000LL / kDisplayRate);
    DisplayClock::TimePoint due = start;
    uint64_t ran = 0;
    while (!m_stop.load(std::memory_order_relaxed) &&
           (frameLimit < 0 || ran < static_cast<uint64_t>(frameLimit)))
    {
        if (m_paced && m_pClock->Now() < due)
            m_pClock->SleepUntil(due);
        RunFrame();
        ++ran;
        if (!m_paced)
            continue;
        // A frame that ran past its slot does not get the refreshes it missed back to back:
        // the next frame waits for the first slot of the grid not yet gone.
        due += period;
        const DisplayClock::TimePoint now = m_pClock->Now();
        if (now > due)
            due = start + period * ((now - start + period - std::chrono::nanoseconds(1)) / period);
    }
    return ran;
}
} // namespace host
