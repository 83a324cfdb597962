/*
 * Keeps a trigger's fixed tables of conditions, child triggers and watchers, and runs its firing
 * and its per-frame state. Fire is virtual and hands a condition down through m_ChildTriggers, so
 * each responder's own override decides what happens; watchers are told separately through
 * NotifyDelegates. CollectChildTriggers or CopyFrom has to fill the child table before a firing
 * can reach the children. __RT_Update turns touches into occupancy and, after enough updates
 * without one, fires the exit conditions.
 */
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "XBase/HuxNameHash.h"

#include <cstring>
#include <utility>

#include "WorldSystem/Runtime/WS_TriggeredDelegate.h"
#include "WorldSystem/Driver/WS_System.h"

uint32_t WS_MessageNameHash(const char* name)
{
    return HuxNameHash(name);
}

void RT_Message::SetName(const char* name)
{
    // Null counts as the empty name. The hash is taken from the stored copy, so name and hash stay
    // in step as long as names are set through here.
    m_Name = name != nullptr ? name : "";
    nameHash = WS_MessageNameHash(m_Name);
}

void RT_Message::ResetTo(float left, float top, float right, float bottom)
{
    // The assignment below overwrites the whole object, so the last fired message is saved first
    // and put back at the end.
    const WS_WorldMessage kept = lastFired;
    *this = RT_Message();
    Left = left;
    Top = top;
    Right = right;
    Bottom = bottom;
    lastFired = kept;
}

WS_RSGNodeTrigger::WS_RSGNodeTrigger()
{
    ResetTrigger();
}

WS_RSGNodeTrigger* WS_RSGNodeTrigger::Clone() const
{
    return MakeCopy(*this);
}

void WS_RSGNodeTrigger::Reset()
{
    ResetTrigger();
}

// Not virtual, so the constructor and Reset can share it. The base reset has to come before the
// colour and the bounds are used: the trigger's colour would otherwise be open to being
// overwritten, and the conditions take the bounds as they stand after that reset.
void WS_RSGNodeTrigger::ResetTrigger()
{
    m_Count = 0;
    m_IconResource = nullptr;
    m_ExitCountdown = 0;
    m_ESID = XID();
    m_HistoryPosition = 0;
    for (WS_RSGNodeTrigger*& child : m_ChildTriggers)
        child = nullptr;
    for (WS_TriggeredDelegate*& delegate : m_Delegates)
        delegate = nullptr;
    m_bChildrenCollected = m_bDestroyed = m_bDisabled = false;
    m_bTouched = m_bOccupied = m_bEntryPending = false;
    m_Spare = 0;
    WS_SGNodeBase::Reset();
    SetColour(1.0f, 39.0f / 255.0f, 0.0f, 0.75f);
    const XRect_T<float>& bounds = GetBounds();
    for (RT_Message& condition : m_Messages)
        condition.ResetTo(bounds.left, bounds.top, bounds.right, bounds.bottom);
}

// The exit countdown is left alone; an unpaused update that finds the node touched sets it back to
// 0.
void WS_RSGNodeTrigger::Restart()
{
    WS_SGNodeBase::Restart();
    m_bDestroyed = m_bDisabled = m_bTouched = m_bOccupied = m_bEntryPending = false;
    m_Spare = 0;
}

void WS_RSGNodeTrigger::CopyFrom(const WS_RSGNodeTrigger& source)
{
    if (&source == this)
        return;
    WS_SGNodeBase::CopyFrom(source);
    m_IconResource = nullptr;
    for (uint32_t i = 0; i < kMaxMessages; ++i)
        m_Messages[i] = source.m_Messages[i];
    m_Count = source.m_Count;
    // A byte copy, which needs WS_WorldMessage to stay trivially copyable.
    std::memcpy(m_History, source.m_History, sizeof(m_History));
    m_HistoryPosition = 0;
    // The table names this node's own children (its copies of the source's), not the source's.
    for (WS_RSGNodeTrigger*& child : m_ChildTriggers)
        child = nullptr;
    // The child list is read after the base copy above. Children that are not triggers are skipped
    // without using up an entry, so the table has no gaps.
    uint32_t taken = 0;
    for (WS_SGNodeBase* child = GetChildList(); child != nullptr && taken < kMaxChildTriggers; child = child->GetNext())
        if (auto* trigger = dynamic_cast<WS_RSGNodeTrigger*>(child))
            m_ChildTriggers[taken++] = trigger;
    // Only the pointers are copied, so both nodes now notify the same watchers.
    for (uint32_t i = 0; i < kMaxDelegates; ++i)
        m_Delegates[i] = source.m_Delegates[i];
    // When this is copied as true, CollectChildTriggers does nothing on this node and the table
    // filled above stays in use.
    m_bChildrenCollected = source.m_bChildrenCollected;
    m_bDestroyed = source.m_bDestroyed;
    m_bDisabled = source.m_bDisabled;
    m_bTouched = source.m_bTouched;
    m_bOccupied = source.m_bOccupied;
    m_bEntryPending = source.m_bEntryPending;
    m_Spare = source.m_Spare;
    m_ESID = source.m_ESID;
}

// ---- conditions ----

void WS_RSGNodeTrigger::AddMessage(const RT_Message& message)
{
    // With all 20 entries taken the message is dropped without notice.
    if (m_Count < kMaxMessages)
        m_Messages[m_Count++] = message;
}

void WS_RSGNodeTrigger::SetMessage(uint32_t index, const RT_Message& message)
{
    if (index < m_Count)
        m_Messages[index] = message;
}

void WS_RSGNodeTrigger::RemoveMessage(uint32_t index)
{
    if (index >= m_Count)
        return;
    // The blanked entry is swapped down to the end, which keeps the others in order: removing
    // index 1 from A, B, C, D gives A, C, D, blank and a count of 3.
    m_Messages[index] = RT_Message();
    for (uint32_t i = index; i + 1 < m_Count; ++i)
        std::swap(m_Messages[i], m_Messages[i + 1]);
    --m_Count;
}

void WS_RSGNodeTrigger::MoveMessageUp(uint32_t index)
{
    if (index > 0 && index < m_Count)
        std::swap(m_Messages[index - 1], m_Messages[index]);
}

void WS_RSGNodeTrigger::MoveMessageDown(uint32_t index)
{
    if (index + 1 < m_Count)
        std::swap(m_Messages[index], m_Messages[index + 1]);
}

// Never null: a trigger with no trigger above it returns itself, so callers have to compare with
// the node to notice that.
WS_RSGNodeTrigger* WS_RSGNodeTrigger::GetParentTrigger()
{
    for (WS_SGNodeBase* node = GetParent(); node != nullptr; node = node->GetParent())
        if (auto* trigger = dynamic_cast<WS_RSGNodeTrigger*>(node))
            return trigger;
    return this;
}

// ---- watchers and children ----

int32_t WS_RSGNodeTrigger::AddDelegate(WS_TriggeredDelegate* delegate)
{
    if (delegate == nullptr)
        return -1;
    // The first empty entry met before the pointer takes it, even when the pointer is further on.
    for (uint32_t i = 0; i < kMaxDelegates; ++i)
    {
        if (m_Delegates[i] == delegate)
            return static_cast<int32_t>(i);
        if (m_Delegates[i] == nullptr)
        {
            m_Delegates[i] = delegate;
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void WS_RSGNodeTrigger::RemoveDelegate(uint32_t index)
{
    // The gap is left open, because moving later entries down would change the indices AddDelegate
    // gave out.
    if (index < kMaxDelegates)
        m_Delegates[index] = nullptr;
}

void WS_RSGNodeTrigger::NotifyDelegates(const RT_Message& message)
{
    for (WS_TriggeredDelegate* delegate : m_Delegates)
        if (delegate != nullptr)
            delegate->OnTriggered(message);
}

void WS_RSGNodeTrigger::CollectChildTriggers()
{
    // Once collected, later changes to the child list go unseen until ResetTrigger clears the
    // flag.
    if (m_bChildrenCollected)
        return;
    for (WS_RSGNodeTrigger*& child : m_ChildTriggers)
        child = nullptr;
    uint32_t taken = 0;
    for (WS_SGNodeBase* child = GetChildList(); child != nullptr && taken < kMaxChildTriggers; child = child->GetNext())
    {
        if (auto* trigger = dynamic_cast<WS_RSGNodeTrigger*>(child))
        {
            trigger->CollectChildTriggers();
            m_ChildTriggers[taken++] = trigger;
        }
    }
    m_bChildrenCollected = true;
}

void WS_RSGNodeTrigger::FireChildren(const RT_Message& message)
{
    for (WS_RSGNodeTrigger* child : m_ChildTriggers)
    {
        // The table is filled from the front, so the first null marks its end; the delegate table
        // can have gaps and is walked in full.
        if (child == nullptr)
            break;
        child->Fire(message);
    }
}

// ---- firing ----

bool WS_RSGNodeTrigger::Fire(const RT_Message& message)
{
    // A firing can only set the flag; one without m_bDestroy leaves an already destroyed node
    // destroyed.
    if (message.m_bDestroy)
        m_bDestroyed = true;
    FireChildren(message);
    return true;
}

void WS_RSGNodeTrigger::FireExitConditions()
{
    for (uint32_t i = 0; i < m_Count; ++i)
    {
        if (m_Messages[i].m_MessageType != RT_Message::kOnExit)
            continue;
        Fire(m_Messages[i]);
        NotifyDelegates(m_Messages[i]);
    }
}

void WS_RSGNodeTrigger::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                    float parentAngle)
{
    if (!parentActive && (GetFlags() & kWSDirty_UpdateOnce) == 0)
    {
        // Out of the update with its branch; the base keeps the flags for later.
        WS_SGNodeBase::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
        return;
    }
    // Moves the match flags along before the new round of matching, so that each condition can
    // tell a match that goes on from one that has just begun.
    for (uint32_t i = 0; i < m_Count; ++i)
    {
        m_Messages[i].matchedLastUpdate = m_Messages[i].matchedThisUpdate;
        m_Messages[i].matchedThisUpdate = false;
    }
    // The children's updates, triggers among them, run inside the transform pass.
    WS_SGNodeBase::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    SetRenderPriority(kRenderPriority, false);

    // While the world is paused the countdown stands still. Otherwise, after the last touched
    // update, 17 untouched ones raise it from 0 to 17 and the 18th fires the exit conditions; a
    // touch in between starts it again from 0.
    if (!WS_System::GetInstance()->IsWorldPaused())
    {
        if (m_bOccupied)
        {
            if (m_bTouched)
                m_ExitCountdown = 0;
            else if (m_ExitCountdown < kExitUpdates)
                ++m_ExitCountdown;
            else
            {
                m_ExitCountdown = 0;
                // Cleared before firing, so that code run by the exit conditions already finds the
                // node unoccupied.
                m_bOccupied = false;
                FireExitConditions();
            }
        }
        else if (m_bTouched)
            m_ExitCountdown = 0;
    }
    // Done after the countdown and also while paused, so a touch during a pause still makes the
    // node occupied.
    if (m_bTouched)
        m_bOccupied = true;
    // Cleared last, so the next update sees only touches made after this one.
    m_bTouched = false;
}
