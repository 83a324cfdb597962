// GlobalRandInfo: the piece being placed, carried between the steps of one generation: the random
// start, its search tolerances, the next piece's definition, the chain's direction and angle
// range, and the render priority of the next start's first piece. One record; the generator's
// thread uses it during a job, no lock.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

class WS_SGNodeRandomStart;
struct RandomResourceDef;

struct GlobalRandInfo
{
    static constexpr int32_t kFirstPriority = 3;

    WS_SGNodeRandomStart* m_pStart = nullptr;
    float m_BranchTolerance = 0.8f;
    float m_PlacementTolerance = 0.8f;
    const RandomResourceDef* m_pResource = nullptr;
    // Kept by Reset.
    XVector2f m_Direction = {0.0f, 0.0f};
    int32_t m_MaxAngleVariation = 0;
    int32_t m_PriorityCounter = kFirstPriority;

    // Every field but the direction back to its start value.
    void Reset()
    {
        m_pStart = nullptr;
        m_BranchTolerance = 0.8f;
        m_PlacementTolerance = 0.8f;
        m_pResource = nullptr;
        m_MaxAngleVariation = 0;
        m_PriorityCounter = kFirstPriority;
    }
};

extern GlobalRandInfo g_GlobalRandInfo;
