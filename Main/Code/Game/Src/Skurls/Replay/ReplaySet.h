// ReplaySet: a counted list of recorded turns, looked up by turn number. The instant replays
// keep one for the early turns and one for the later ones.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/Replay/ReplaySeg.h"
#include "XBase/HuxPtr.h"

class ReplaySet : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(ReplaySet)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

    void Add(ReplaySeg* segment) { m_segments.emplace_back(segment); }
    // The first segment of that turn, or null.
    ReplaySeg* Find(uint32_t turn) const
    {
        for (const HuxPtr<ReplaySeg>& segment : m_segments)
        {
            if (segment->turn == turn)
                return segment;
        }
        return nullptr;
    }

private:
    std::vector<HuxPtr<ReplaySeg>> m_segments;
};
