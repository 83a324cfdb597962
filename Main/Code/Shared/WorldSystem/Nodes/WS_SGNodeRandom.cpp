#include "WorldSystem/Nodes/WS_SGNodeRandom.h"

#include <utility>

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodePlacement.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Random/WS_RandomNumberGenerator.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "XMath/XMathFunctions.h"

namespace
{
// The shared table of one search: the first 20 attachment nodes a walk meets.
struct SupportArray
{
    WS_SGNodeBase* nodes[WS_SGNodeRandom::kSearchCapacity] = {};
    uint32_t count = 0;

    void Reset()
    {
        count = 0;
        for (WS_SGNodeBase*& node : nodes)
            node = nullptr;
    }
    void Add(WS_SGNodeBase* node)
    {
        if (count < WS_SGNodeRandom::kSearchCapacity)
            nodes[count++] = node;
    }
};

SupportArray s_support;

// The float nearest 1e-9.
constexpr float kTinyLength = 1e-9f;
} // namespace

float GetNodeAffinity(const WS_SGNodeBase* prefab, const WS_SGNodeBase* candidate, const XVector2f& direction)
{
    const XVector3f to = candidate->GetFinalPos();
    const XVector3f from = prefab->GetFinalPos();
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    const float lengthSquared = dx * dx + dy * dy;
    if (lengthSquared > kTinyLength)
    {
        const float length = XMath::Sqrt(lengthSquared);
        dx /= length;
        dy /= length;
    }
    return dx * direction.x + dy * direction.y;
}

WS_SGNodeRandom::WS_SGNodeRandom()
{
    Reset();
}

WS_SGNodeRandom* WS_SGNodeRandom::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeRandom::CopyFrom(const WS_SGNodeRandom& source)
{
    if (&source == this)
        return;
    WS_SGNodeBase::CopyFrom(source);
    m_uWorldContextId = source.m_uWorldContextId;
    m_OrderPosition = source.m_OrderPosition;
    m_Order = source.m_Order;
    m_CandidateCount = source.m_CandidateCount;
    m_bShuffled = source.m_bShuffled;
    // The source's shown candidate is not one of the copy's children.
    m_pResolvedChild = nullptr;
    m_State = kState_NotResolved;
}

bool WS_SGNodeRandom::SerialiseIn(const rapidjson::Value& object)
{
    const rapidjson::Value* block = WS_NodeJson::ReadBaseThenMember(*this, object, "WS_SGNodeRandom");
    if (block == nullptr)
        return false;
    m_uWorldContextId = WSJson::getUInt(*block, "m_uWorldContextId", 0);
    return true;
}

bool WS_SGNodeRandom::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_SGNodeRandom");
    if (block == nullptr)
        return false;
    (*block)["m_uWorldContextId"] = Json::UInt(m_uWorldContextId);
    return true;
}

void WS_SGNodeRandom::Reset()
{
    m_uWorldContextId = 0;
    m_pResolvedChild = nullptr;
    WS_SGNodeBase::Reset();
    SetColour(1, 1, 1, 1);
    m_CandidateCount = 0;
    m_bShuffled = false;
    m_State = kState_NotResolved;
}

void WS_SGNodeRandom::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                  float parentAngle)
{
    if (m_State == kState_Resolved || m_State == kState_Reset)
        SetTranslation(0.0f, 0.0f);
    WS_SGNodeBase::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
}

void WS_SGNodeRandom::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                  float parentAngle)
{
    if (m_State == kState_Resolved || m_State == kState_Reset)
        SetTranslation(0.0f, 0.0f);
    WS_SGNodeBase::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
}

bool WS_SGNodeRandom::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (m_State == kState_Resolved && m_pResolvedChild != nullptr)
        return static_cast<WS_SGNodeBase*>(m_pResolvedChild)->RenderWithColour(colour, useTier3Layer, recurse);
    return false;
}

uint32_t WS_SGNodeRandom::CountChildren() const
{
    uint32_t count = 0;
    for (const WS_SGNodeBase* child = GetChildList(); child != nullptr; child = child->GetNext())
        ++count;
    return count;
}

WS_SGNodeBase* WS_SGNodeRandom::GetChildAt(uint32_t index) const
{
    WS_SGNodeBase* child = GetChildList();
    for (uint32_t i = 0; child != nullptr && i < index; ++i)
        child = child->GetNext();
    return child;
}

bool WS_SGNodeRandom::Shuffle()
{
    m_CandidateCount = CountChildren();
    if (m_CandidateCount == 0 || m_CandidateCount > kMaxCandidates)
        return false;
    m_Order.resize(m_CandidateCount);
    for (uint32_t i = 0; i < m_CandidateCount; ++i)
        m_Order[i] = i;
    WS_RandomNumberGenerator* random = WS_RandomNumberGenerator::GetInstance();
    for (uint32_t swap = 0; swap < m_CandidateCount * 10; ++swap)
    {
        const uint32_t a = random->GetRandomNumber() % m_CandidateCount;
        const uint32_t b = random->GetRandomNumber() % m_CandidateCount;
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
        return false;

    const uint32_t k = m_OrderPosition < m_Order.size() ? m_Order[m_OrderPosition] : m_CandidateCount;
    m_pResolvedChild = dynamic_cast<WS_SGNodePrefab*>(GetChildAt(k));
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
                                              WS_SGNodePrefab* root)
{
    // Scores are taken from the shown candidate; with none there is nothing to measure from.
    if (m_pResolvedChild == nullptr)
        return nullptr;
    WS_SGNodePrefab* searchRoot = root != nullptr ? root : m_pResolvedChild;
    s_support.Reset();
    WS_Utility::ExecuteOnNodesType<T>(searchRoot, [](T* node) { s_support.Add(node); });

    WS_SGNodeBase* best = nullptr;
    float bestScore = 0.0f;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < s_support.count; ++i)
    {
        const float score = GetNodeAffinity(m_pResolvedChild, s_support.nodes[i], direction);
        if (score > bestScore && score > minimum)
        {
            best = s_support.nodes[i];
            bestScore = score;
        }
        if (score < tolerance)
            s_support.nodes[i] = nullptr;
        else
            ++kept;
    }
    if (kept == 0)
        return best;
    uint32_t r = WS_RandomNumberGenerator::GetInstance()->GetRandomNumber() % kept;
    for (uint32_t i = 0; i < s_support.count; ++i)
        if (s_support.nodes[i] != nullptr && r-- == 0)
            return s_support.nodes[i];
    return nullptr;
}

WS_SGNodeBase* WS_SGNodeRandom::FindRandomBranchNode(const XVector2f& direction, float tolerance, float minimum,
                                                     WS_SGNodePrefab* root)
{
    return FindRandomNode<WS_SGNodeBranch>(direction, tolerance, minimum, root);
}

WS_SGNodeBase* WS_SGNodeRandom::FindRandomPlacementNode(const XVector2f& direction, float tolerance,
                                                        float minimum, WS_SGNodePrefab* root)
{
    return FindRandomNode<WS_SGNodePlacement>(direction, tolerance, minimum, root);
}
