// WS_PrefabLoadChain: the prefabs being loaded around a scene-graph read, innermost first. Each
// prefab load adds its own id in a link on its stack and hands the chain to the nodes it reads,
// so a prefab that names one of its own containers, directly or through others, is refused
// before it is loaded again, and so is a chain of nested prefabs deeper than the limit.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XID.h"

struct WS_PrefabLoadChain
{
    // Nested prefab loads allowed around one read.
    static constexpr uint32_t kMaxDepth = 16;

    // A link for id inside outer (null: the outermost load).
    WS_PrefabLoadChain(XID id, const WS_PrefabLoadChain* outer)
        : m_ID(id), m_pOuter(outer), m_Depth(outer != nullptr ? outer->m_Depth + 1 : 1)
    {
    }

    // Loading id inside chain would repeat a prefab of the chain or nest too deep.
    static bool Refuses(const WS_PrefabLoadChain* chain, XID id)
    {
        if (chain == nullptr)
            return false;
        if (chain->m_Depth >= kMaxDepth)
            return true;
        for (const WS_PrefabLoadChain* link = chain; link != nullptr; link = link->m_pOuter)
            if (link->m_ID.GetFull() == id.GetFull())
                return true;
        return false;
    }

    XID m_ID;
    const WS_PrefabLoadChain* m_pOuter;
    uint32_t m_Depth;
};
