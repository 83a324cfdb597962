#include "Skurls/EventSystem/ES_EventQuerist.h"

#include "Skurls/EventSystem/ScriptEntities.h"
#include "WorldSystem/Runtime/RT_Message.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"

ES_EventQuerist::ES_EventQuerist()
{
    SetFunctionName("Check Trigger Event");
    AddArgument("Trigger", "XID", &m_trigger, 4);
    AddArgument("MessageID", "RTMessageIndex", &m_messageId, 4);
}

ES_EventQuerist::~ES_EventQuerist()
{
    Leave();
}

WS_RSGNodeTrigger* ES_EventQuerist::FindTrigger() const
{
    return ScriptEntities::FindNode(m_trigger);
}

void ES_EventQuerist::Listen()
{
    WS_RSGNodeTrigger* node = FindTrigger();
    if (node == nullptr)
        return;
    // The node's adding takes an empty slot met before the one holding this condition: one still
    // held is kept, so a loaded condition is never told twice.
    if (m_delegateSlot < 0 || node->GetDelegate(uint32_t(m_delegateSlot)) != this)
        m_delegateSlot = node->AddDelegate(this);
    m_hasHash = m_messageId >= 1 && m_messageId <= node->GetMessageCount();
    // Taken even when no slot was free.
    m_messageHash = m_hasHash ? node->GetMessage(m_messageId - 1).nameHash : 0;
}

void ES_EventQuerist::Leave()
{
    WS_RSGNodeTrigger* node = m_delegateSlot >= 0 ? FindTrigger() : nullptr;
    if (node != nullptr && node->GetDelegate(uint32_t(m_delegateSlot)) == this)
        node->RemoveDelegate(uint32_t(m_delegateSlot));
    m_delegateSlot = -1;
}

void ES_EventQuerist::Begin()
{
    if (IsStarted())
        return;
    ES_QueristFunction::Begin();
    Listen();
}

void ES_EventQuerist::End()
{
    ES_QueristFunction::End();
    m_triggered = false;
    Leave();
}

void ES_EventQuerist::Cancel()
{
    // Still started and still listening.
    m_triggered = false;
}

float ES_EventQuerist::GetValue()
{
    const float value = m_triggered ? 1.0f : 0.0f;
    m_triggered = false;
    return value;
}

float ES_EventQuerist::GetCompareValue()
{
    return 1.0f;
}

void ES_EventQuerist::OnTriggered(const RT_Message& message)
{
    if (m_hasHash && message.nameHash == m_messageHash)
        m_triggered = true;
}

void ES_EventQuerist::WriteRunState(std::vector<uint8_t>& out) const
{
    out.push_back(m_triggered ? 1 : 0);
}

bool ES_EventQuerist::ReadRunState(const uint8_t* bytes, size_t size)
{
    const bool whole = bytes != nullptr && size == 1;
    m_triggered = whole && bytes[0] != 0;
    // The listening follows the loaded started flag even when the block is not this class's: a
    // started condition off its node would keep its sequence waiting for ever.
    if (IsStarted())
        Listen();
    else
        Leave();
    return whole;
}
