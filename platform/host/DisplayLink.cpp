#include "host/DisplayLink.h"

#include <algorithm>
#include <chrono>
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
    using Clock = std::chrono::steady_clock;
    m_stop.store(false, std::memory_order_relaxed);
    const Clock::time_point start = Clock::now();
    const std::chrono::nanoseconds period(1000000000LL / kDisplayRate);
    uint64_t ran = 0;
    while (!m_stop.load(std::memory_order_relaxed) &&
           (frameLimit < 0 || ran < static_cast<uint64_t>(frameLimit)))
    {
        if (m_paced)
        {
            // Frames keep to the display's grid; a late frame runs at once and the grid holds.
            const Clock::time_point due = start + period * static_cast<int64_t>(ran);
            if (Clock::now() < due)
                std::this_thread::sleep_until(due);
        }
        RunFrame();
        ++ran;
    }
    return ran;
}
} // namespace host
