// The random node's choice: the shuffled visiting order of its candidates, the candidate shown,
// and the searches for attachment nodes of the shown candidate. Every draw is the world random
// table's, so a seed and a call order give the same level.
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodePlacement.h"
#include "WorldSystem/Nodes/WS_SGNodeRandom.h"
#include "WorldSystem/Random/WS_RandomNumberGenerator.h"
#include "WorldSystem/Utility/WS_Utility.h"

namespace
{
// The one table both searches fill: the first kSupportEntries nodes a walk meets. Shared, so
// the searches run on one thread at a time, and they allocate nothing.
struct SupportArray
{
    void Reset()
    {
        m_Count = 0;
        for (WS_SGNodeBase*& entry : m_Entries)
            entry = nullptr;
    }
    void Add(WS_SGNodeBase* node)
    {
        if (m_Count < WS_SGNodeRandom::kSupportEntries)
            m_Entries[m_Count++] = node;
    }

    WS_SGNodeBase* m_Entries[WS_SGNodeRandom::kSupportEntries] = {};
    uint32_t m_Count = 0;
};

SupportArray g_Support;

uint32_t NextRandom()
{
    return WS_RandomNumberGenerator::GetInstance()->GetRandomNumber();
}
} // namespace

uint32_t WS_SGNodeRandom::CountChildren() const
{
    uint32_t count = 0;
    for (const WS_SGNodeBase* child = GetChildList(); child != nullptr; child = child->GetNext())
        ++count;
    return count;
}

WS_SGNodePrefab* WS_SGNodeRandom::GetResolvedChild() const
{
    // The candidate is not owned: it counts only while it is still one of the children. The
    // list is compared by address, so a candidate deleted since is never touched.
    for (const WS_SGNodeBase* child = GetChildList(); child != nullptr; child = child->GetNext())
        if (child == m_pResolvedChild)
            return m_pResolvedChild;
    return nullptr;
}

WS_SGNodeBase* WS_SGNodeRandom::ChildAt(uint32_t index) const
{
    WS_SGNodeBase* child = GetChildList();
    for (; child != nullptr && index > 0; --index)
        child = child->GetNext();
    return child;
}

bool WS_SGNodeRandom::Shuffle()
{
    m_CandidateCount = CountChildren();
    const uint32_t count = m_CandidateCount;
    if (count == 0 || count > kMaxCandidates)
        return false;
    m_Order.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        m_Order[i] = i;
    for (uint32_t n = 0; n < count * 10; ++n)
    {
        const uint32_t a = NextRandom() % count;
        const uint32_t b = NextRandom() % count;
        if (a != b)
            std::swap(m_Order[a], m_Order[b]);
    }
    m_OrderPosition = 0;
    m_bShuffled = true;
    return true;
}

void WS_SGNodeRandom::ResetSelection()
{
    if (!m_bShuffled)
        Shuffle();
    for (WS_SGNodeBase* child = GetChildList(); child != nullptr; child = child->GetNext())
    {
        child->SetActive(false);
        child->SetEditable(false);
        child->SetInvisible(true);
        child->SetTranslation(0.0f, 0.0f);
    }
    m_pResolvedChild = nullptr;
    m_State = kState_Reset;
    DirtyAllSet();
}

bool WS_SGNodeRandom::SelectNext()
{
    if (m_bShuffled)
    {
        if (m_CandidateCount == 0 || m_CandidateCount > kMaxCandidates)
            return false;
        m_OrderPosition = (m_OrderPosition + 1) % m_CandidateCount;
    }
    else if (!Shuffle())
    {
        return false;
    }

    // The order counts the children of the last shuffle; a child since removed resolves nothing.
    const uint32_t k = m_OrderPosition < m_Order.size() ? m_Order[m_OrderPosition] : m_CandidateCount;
    m_pResolvedChild = dynamic_cast<WS_SGNodePrefab*>(ChildAt(k));
    for (WS_SGNodeBase* child = GetChildList(); child != nullptr; child = child->GetNext())
    {
        const bool shown = child == m_pResolvedChild;
        child->SetActive(shown);
        child->SetEditable(shown);
        child->SetInvisible(!shown);
        child->SetTranslation(0.0f, 0.0f);
    }
    if (m_pResolvedChild != nullptr)
        m_pResolvedChild->DirtyAllSet();
    m_State = kState_Resolved;
    DirtyAllSet();
    return m_pResolvedChild != nullptr;
}

template <class T>
WS_SGNodeBase* WS_SGNodeRandom::FindRandomNode(const XVector2f& direction, float tolerance, float minimum,
                                               WS_SGNodePrefab* searchRoot) const
{
    // Scores are measured from the shown candidate, whatever the root: with none shown there is
    // nothing to measure from.
    WS_SGNodePrefab* shown = GetResolvedChild();
    if (shown == nullptr)
        return nullptr;
    WS_SGNodePrefab* root = searchRoot != nullptr ? searchRoot : shown;
    g_Support.Reset();
    WS_Utility::ExecuteOnNodesType<T>(root, [](T* node) { g_Support.Add(node); });

    WS_SGNodeBase* best = nullptr;
    float bestScore = 0.0f;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < g_Support.m_Count; ++i)
    {
        const float score = GetNodeAffinity(shown, g_Support.m_Entries[i], direction);
        if (score > bestScore && score > minimum)
        {
            best = g_Support.m_Entries[i];
            bestScore = score;
        }
        if (score < tolerance)
            g_Support.m_Entries[i] = nullptr;
        else
            ++kept;
    }
    if (kept == 0)
        return best;
    uint32_t r = NextRandom() % kept;
    for (uint32_t i = 0; i < g_Support.m_Count; ++i)
        if (g_Support.m_Entries[i] != nullptr && r-- == 0)
            return g_Support.m_Entries[i];
    return nullptr;
}

WS_SGNodeBase* WS_SGNodeRandom::FindRandomBranchNode(const XVector2f& direction, float tolerance, float minimum,
                                                     WS_SGNodePrefab* searchRoot) const
{
    return FindRandomNode<WS_SGNodeBranch>(direction, tolerance, minimum, searchRoot);
}

WS_SGNodeBase* WS_SGNodeRandom::FindRandomPlacementNode(const XVector2f& direction, float tolerance,
                                                        float minimum, WS_SGNodePrefab* searchRoot) const
{
    return FindRandomNode<WS_SGNodePlacement>(direction, tolerance, minimum, searchRoot);
}
