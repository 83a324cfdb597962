// The IDs an item refers to: renumbering them after items are pasted or merged, replacing one
// by another, and reporting those that name no item of the scene.
#include "WorldSystem/Ids/XID.h"
#include "XBase/XUID.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// The largest type number the registry holds; an ID above it was never a real one.
constexpr uint32_t kLargestType = 14006;

bool BothHalves(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}

bool IndexHalf(uint32_t id)
{
    return (id & 0xFFFFu) != 0;
}

const char* TypeNameOf(uint32_t id)
{
    XID xid;
    xid.SetFull(id);
    const char* name = xid.GetTypeName();
    return name != nullptr ? name : "";
}
} // namespace

void cIP2_2DP::RemapIDs()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    const cIP2_2DScene* active = system != nullptr ? system->GetActiveScene() : nullptr;
    if (active == nullptr)
        return;
    const XUID& table = active->GetIDTable();
    // An index the table does not hold stays as it is, as the binding keeps its own.
    const uint32_t id = GetFullID();
    if (BothHalves(id))
        if (const uint32_t index = table.GetIDAt(id & 0xFFFFu); index != 0)
            SetID((id & 0xFFFF0000u) | (index & 0xFFFFu));
    if (m_pScene != nullptr && BothHalves(m_ParentID))
        if (const uint32_t index = table.GetIDAt(m_ParentID & 0xFFFFu); index != 0)
            SetParentID((m_ParentID & 0xFFFF0000u) | (index & 0xFFFFu), false);
    m_NDSID.RemapIDs(active);
    if (m_pEventSystem != nullptr)
        m_pEventSystem->RemapIDs();
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr;)
    {
        cIP2_2DP* next = child->m_pNext;
        child->RemapIDs();
        child = next;
    }
}

void cIP2_2DP::ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion)
{
    if (m_ParentID == oldId && m_pScene != nullptr)
    {
        // A new parent below the item itself is refused (and logged): the item stays where it
        // was, its parent ID still naming its parent.
        if (noRecursion || SetParent(cIP2_2DScene::FindItem(m_pScene, newId), false))
            m_ParentID = newId;
    }
    m_NDSID.ReplaceID(oldId, newId);
    // Steps name their receivers by index.
    if (m_pEventSystem != nullptr)
        m_pEventSystem->ReplaceID(oldId & 0xFFFFu, newId & 0xFFFFu);
    if (noRecursion)
        return;
    for (cIP2_2DP* child = m_pFirstChild; child != nullptr;)
    {
        cIP2_2DP* next = child->m_pNext;
        child->ReplaceID(oldId, newId, false);
        child = next;
    }
}

bool cIP2_2DP::AnalyseIDs()
{
    if (m_pScene == nullptr)
        return true;
    struct Reference
    {
        const char* label;
        uint32_t id;
        bool tested;
    };
    const Reference references[] = {
        {"SendToOnFocusID", m_NDSID.m_SendToID, BothHalves(m_NDSID.m_SendToID)},
        {"SendToOnSelectID", m_NDSID.m_SendToOnAcceptID, BothHalves(m_NDSID.m_SendToOnAcceptID)},
        {"ParentID", m_ParentID, BothHalves(m_ParentID)},
        {"FocusLinkLeftID", m_FocusLinkID[0], BothHalves(m_FocusLinkID[0])},
        {"FocusLinkRightID", m_FocusLinkID[1], BothHalves(m_FocusLinkID[1])},
        {"FocusLinkUpID", m_FocusLinkID[2], BothHalves(m_FocusLinkID[2])},
        {"FocusLinkDownID", m_FocusLinkID[3], IndexHalf(m_FocusLinkID[3])},
        {"ModifiedLockGroupID", m_ModifiedLockGroup, IndexHalf(m_ModifiedLockGroup)},
    };
    bool problem = false;
    for (const Reference& reference : references)
    {
        if (!reference.tested)
            continue;
        const cIP2_2DP* found = cIP2_2DScene::FindItemByIndex(m_pScene, reference.id & 0xFFFFu);
        if (found != nullptr && found->GetFullID() == reference.id)
            continue;
        ReportBadID(reference.label, this, found, reference.id);
        problem = true;
    }
    return problem;
}

void cIP2_2DP::ReportBadID(const char* label, const cIP2_2DP* item, const cIP2_2DP* found, uint32_t id) const
{
    if (item == nullptr)
        item = this;
    const unsigned index = item->GetFullID() & 0xFFFFu;
    // Formatted by the message log itself, whose line holds a name from a file whole.
    if (found != nullptr)
        cIPB_LogMessage("AnalyseID Item[%d][%s] --> Inconsistent %s --> CurrentID[%s][%d] Found ID[%s][%d]", index,
                        item->GetName(), label, TypeNameOf(id), id & 0xFFFFu, TypeNameOf(found->GetFullID()),
                        found->GetFullID() & 0xFFFFu);
    else if ((id >> 16) > kLargestType)
        cIPB_LogMessage("AnalyseID Item[%d][%s] --> BAD ID %s Item [%d][%d] does not exist", index, item->GetName(),
                        label, id >> 16, id & 0xFFFFu);
    else
        cIPB_LogMessage("AnalyseID Item[%d][%s] --> Inconsistent %s Item [%s][%d] does not exist", index,
                        item->GetName(), label, TypeNameOf(id), id & 0xFFFFu);
}
