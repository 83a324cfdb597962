// WS_PrefabLoadChain: the prefabs being loaded around a scene-graph read, innermost first. Each
// prefab load adds its own id in a link on its stack and hands the chain to the nodes it reads,
// so a prefab that names one of its own containers, directly or through others, is refused
// before it is loaded again, and so is a chain of nested prefabs deeper than the limit. The
// outermost link counts every load made inside it: prefabs that each place the next several times
// grow without any cycle (two a level at the depth limit is 65,535 loads), so one read stops at as
// many prefab loads as a scene graph holds nodes. A document read that is no prefab load (a world)
// holds a root link of its own, so that all its prefab nodes draw from that one budget.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XID.h"

struct WS_PrefabLoadChain
{
    // Nested prefab loads allowed around one read.
    static constexpr uint32_t kMaxDepth = 16;
    // Prefab loads allowed inside one outermost load, itself included.
    static constexpr uint32_t kMaxLoads = 1500;

    // A link for id inside outer (null: the outermost load).
    WS_PrefabLoadChain(XID id, const WS_PrefabLoadChain* outer)
        : m_ID(id), m_pOuter(outer), m_Depth(outer != nullptr ? outer->m_Depth + 1 : 1)
    {
        if (outer != nullptr)
            ++Outermost(outer)->m_Loads;
    }

    // The root of a document read: no prefab of its own (no depth, no load, an id no prefab
    // has), only the budget its loads share.
    static WS_PrefabLoadChain ForRead() { return WS_PrefabLoadChain(); }

    // Whether a load was refused for the budget inside this chain's outermost link.
    static bool RanOut(const WS_PrefabLoadChain* chain) { return chain != nullptr && Outermost(chain)->m_RanOut; }
    uint32_t GetLoads() const { return Outermost(this)->m_Loads; }

    static const WS_PrefabLoadChain* Outermost(const WS_PrefabLoadChain* chain)
    {
        while (chain->m_pOuter != nullptr)
            chain = chain->m_pOuter;
        return chain;
    }

    // Loading id inside chain would repeat a prefab of the chain or nest too deep.
    static bool Refuses(const WS_PrefabLoadChain* chain, XID id)
    {
        if (chain == nullptr)
            return false;
        if (chain->m_Depth >= kMaxDepth)
            return true;
        const WS_PrefabLoadChain* outermost = Outermost(chain);
        if (outermost->m_Loads >= kMaxLoads)
        {
            outermost->m_RanOut = true;
            return true;
        }
        for (const WS_PrefabLoadChain* link = chain; link != nullptr; link = link->m_pOuter)
            if (link->m_ID.GetFull() == id.GetFull())
                return true;
        return false;
    }

    XID m_ID;
    const WS_PrefabLoadChain* m_pOuter;
    uint32_t m_Depth;
    // Loads made inside this link; read only on the outermost.
    mutable uint32_t m_Loads = 1;
    // Set on the outermost when a load was refused because m_Loads reached kMaxLoads.
    mutable bool m_RanOut = false;

private:
    WS_PrefabLoadChain() : m_ID(), m_pOuter(nullptr), m_Depth(0), m_Loads(0) {}
};
