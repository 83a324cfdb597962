/*
 * Holds a flow item's flags, flow data, trigger and owned links, and fills them from a JSON record
 * or from another item. EditorLoad and CopyBaseTo add links under ids they are given, AddLink
 * under a fresh one, and all of them draw on the one numbering in m_linkIds. Lookups walk the list
 * in order and return the first match. The list owns the links, so a returned pointer lasts only
 * until the links are cleared or the item dies.
 */
#include "ui/Flow/cIP2_RFlowBase.h"

#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Base/cIPB_Log.h"
#include "XBase/HuxLoadProgress.h"
#include "ui/Flow/cIP2_FlowRead.h"
#include "ui/Items/cIP2_2DP.h"

cIP2_RFlowBase::cIP2_RFlowBase()
{
    // Has to precede any added link, since both ways of adding one take their index from this
    // numbering.
    m_linkIds.Initialise(kLinkCapacity, false);
}

cIP2_RFlowBase::~cIP2_RFlowBase() = default;

// m_ID and m_stepPass keep their values. The result differs from a newly constructed item, where
// only m_bActive is 1.
void cIP2_RFlowBase::Reset()
{
    m_bActive = 1;
    m_bReturnable = 1;
    m_bNeedsLoading = 1;
    m_bAllowReentry = 1;
    m_bSystemMenu = m_bDisableNonSystemMenu = m_bDeletable = m_bShowOnlyMe = m_bFade = m_bPurge = 0;
    m_bIsDialog = m_bCanRemoveLowerDialogs = m_bRemoveRequested = m_bRestartedWhileHidden = 0;
    m_bJustDeactivated = m_bJustActivated = 0;
    m_Data = 0;
    m_pTrigger = nullptr;
    m_pTriggerScene = nullptr;
    m_Name.clear();
    ClearLinks();
}

// List and numbering go together: with the numbering left as it was, AppendLinkWithId would refuse
// the old indices as taken.
void cIP2_RFlowBase::ClearLinks()
{
    m_links.clear();
    m_linkIds.Reset();
}

void cIP2_RFlowBase::SetActive(bool active)
{
    // Setting the state it already has records nothing. Neither branch clears the other's mark, so
    // hiding and then showing an item before the marks are cleared leaves both set.
    if (m_bActive != 0 && !active)
        m_bJustDeactivated = 1;
    else if (m_bActive == 0 && active)
    {
        m_bJustActivated = 1;
        m_bRestartedWhileHidden = 0;
    }
    m_bActive = active ? 1 : 0;
}

int32_t cIP2_RFlowBase::Step(bool, float, double)
{
    if (m_bDeletable != 0)
        return kStep_Remove;
    return m_bActive != 0 ? kStep_Keep : kStep_Idle;
}

bool cIP2_RFlowBase::GameLoad(const rapidjson::Value& record)
{
    // The answer about the links is dropped: a link that does not load is logged but does not fail
    // the record.
    EditorLoad(record);
    return true;
}

bool cIP2_RFlowBase::EditorLoad(const rapidjson::Value& record)
{
    using namespace cIP2_FlowRead;
    m_ID = Unsigned(record, "m_id");
    m_bSystemMenu = Bool(record, "m_bSystemMenu");
    m_bDisableNonSystemMenu = Bool(record, "m_bDisableNonSystemMenu");
    m_bActive = 1;
    m_bDeletable = Bool(record, "m_bDeletable");
    // A missing key reads as false, so the 1 that Reset gives this flag, m_bNeedsLoading and
    // m_bAllowReentry survives only if the record says true.
    m_bReturnable = Bool(record, "m_bReturnable");
    m_bShowOnlyMe = Bool(record, "m_bShowOnlyMe");
    m_bFade = Bool(record, "m_bFade");
    m_bPurge = Bool(record, "m_bPurge");
    m_bNeedsLoading = Bool(record, "m_bNeedsLoading");
    m_bIsDialog = Bool(record, "m_bIsDialog");
    m_bAllowReentry = Bool(record, "m_bAllowReentry");
    m_bCanRemoveLowerDialogs = Bool(record, "m_bCanRemoveLowerDialogs");
    // Without a usable name in the record, the old one stays.
    Text(record, "m_Name", &m_Name);
    bool answer = true;
    const rapidjson::Value* count = cIPB_JsonMember(record, "linkLoopMax");
    if (count == nullptr || !count->IsNumber())
        return answer;
    // Only the links the file holds are walked, whatever the count says.
    for (const auto& [j, link] : cIPB_JsonIndexedMembers(cIPB_JsonMember(record, "links"), 0, Count(count)))
    {
        if (j % 2 == 0)
            HuxReportLoadProgress(0, 0);
        if (cIPB_JsonIsEmpty(*link) || !link->IsObject())
            continue;
        // Null for an id that is malformed or already present; such a link is skipped without
        // changing the answer. Links from before the call are kept and count as present.
        cIP2_RFlowLink* at = AppendLinkWithId(Unsigned(*link, "m_id"));
        if (at == nullptr)
            continue;
        answer = at->Load(*link);
        if (!answer)
            cIPB_LogWarning("cIP2_FlowBase::EditorLoad --> problem loading Link Information [%d]", static_cast<int>(j));
    }
    return answer;
}

void cIP2_RFlowBase::CopyBaseTo(cIP2_RFlowBase* to) const
{
    to->m_ID = m_ID;
    to->m_Name = m_Name;
    to->m_bSystemMenu = m_bSystemMenu;
    to->m_bDisableNonSystemMenu = m_bDisableNonSystemMenu;
    to->m_bActive = m_bActive;
    to->m_bDeletable = m_bDeletable;
    to->m_bReturnable = m_bReturnable;
    to->m_bShowOnlyMe = m_bShowOnlyMe;
    to->m_bFade = m_bFade;
    to->m_bPurge = m_bPurge;
    to->m_bNeedsLoading = m_bNeedsLoading;
    to->m_bIsDialog = m_bIsDialog;
    to->m_bAllowReentry = m_bAllowReentry;
    to->m_bCanRemoveLowerDialogs = m_bCanRemoveLowerDialogs;
    to->m_bRemoveRequested = m_bRemoveRequested;
    to->m_bRestartedWhileHidden = m_bRestartedWhileHidden;
    to->m_bJustDeactivated = m_bJustDeactivated;
    to->m_bJustActivated = m_bJustActivated;
    to->m_Data = m_Data;
    // Borrowed pointers, now held by both items, so ForgetScene has to reach the copy as well.
    to->m_pTrigger = m_pTrigger;
    to->m_pTriggerScene = m_pTriggerScene;
    // The target must be another item: copying onto itself would empty the list before the loop
    // reads it.
    to->ClearLinks();
    // Exits name links by the ids the flow file gives them: a copy numbering its links afresh
    // would leave every link whose id is not its place in the list unreachable. The copy's own
    // numbering holds the kept ids, so that a link added to it later never takes one of them.
    for (const std::unique_ptr<cIP2_RFlowLink>& link : m_links)
        if (cIP2_RFlowLink* made = to->AppendLinkWithId(link->GetID()))
        {
            made->SetName(link->m_LinkName.c_str());
            made->m_LinkIndex = link->m_LinkIndex;
            made->m_ConnectedToID = link->m_ConnectedToID;
        }
}

bool cIP2_RFlowBase::FindLinkByXID(uint32_t exitId, uint32_t* connectedTo) const
{
    const cIP2_RFlowLink* link = FindLink(exitId);
    if (link == nullptr)
        return false;
    // A caller that only asks whether the exit exists may pass null; on a miss the output is left
    // untouched.
    if (connectedTo != nullptr)
        *connectedTo = link->m_ConnectedToID;
    return true;
}

cIP2_RFlowLink* cIP2_RFlowBase::FindLink(uint32_t id) const
{
    for (const std::unique_ptr<cIP2_RFlowLink>& link : m_links)
        if (link->m_ID == id)
            return link.get();
    return nullptr;
}

// Matches m_LinkIndex, which is separate from the index inside the id. AddLink does not check it
// for duplicates, so the earliest link wins.
cIP2_RFlowLink* cIP2_RFlowBase::FindLinkByIndex(uint32_t index) const
{
    for (const std::unique_ptr<cIP2_RFlowLink>& link : m_links)
        if (link->m_LinkIndex == index)
            return link.get();
    return nullptr;
}

cIP2_RFlowLink* cIP2_RFlowBase::AppendLinkWithId(uint32_t id)
{
    const uint32_t index = id & 0xFFFFu;
    // The high half of an id is the type and the low half the index: 0x00120005 is type 0x12,
    // index 5. Valid indices run from 1 to 1001, and the range is tested before the numbering is
    // asked.
    if ((id >> 16) == 0 || index == 0 || index >= kLinkCapacity || m_linkIds.IsIDUsed(index))
        return nullptr;
    m_linkIds.ReserveID(index);
    auto made = std::make_unique<cIP2_RFlowLink>();
    made->m_ID = id;
    made->m_pOwner = this;
    m_links.push_back(std::move(made));
    return m_links.back().get();
}

cIP2_RFlowLink* cIP2_RFlowBase::AddLink(const char* name, uint32_t index, uint32_t connectedTo)
{
    const uint32_t fresh = m_linkIds.AllocateID();
    if (fresh == 0)
        return nullptr;
    auto made = std::make_unique<cIP2_RFlowLink>();
    // The cast makes the shift unsigned 32-bit; with type 0x12 and fresh index 7 the id is
    // 0x00120007.
    made->m_ID = uint32_t(g_XIDTypeNumbers.FLOW_TYPE_LINK) << 16 | fresh;
    made->SetName(name);
    made->m_LinkIndex = index;
    made->m_ConnectedToID = connectedTo;
    made->m_pOwner = this;
    m_links.push_back(std::move(made));
    return m_links.back().get();
}

void cIP2_RFlowBase::SetTriggerItem(cIP2_2DP* item)
{
    m_pTrigger = item;
    // The scene is noted now so that ForgetScene can compare it later without touching the item,
    // which may be gone by then.
    m_pTriggerScene = item != nullptr ? item->GetScene() : nullptr;
}

void cIP2_RFlowBase::ForgetScene(const cIP2_2DScene* scene)
{
    // Without the null test, a null argument would match a trigger item noted with no scene and
    // drop it.
    if (scene == nullptr || m_pTriggerScene != scene)
        return;
    m_pTrigger = nullptr;
    m_pTriggerScene = nullptr;
}
