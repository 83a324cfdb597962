#include "XTask/MessageInterestTables.h"

#include <algorithm>

#include "XTask/Message.h"

MessageInterestTables::MessageInterestTables(uint32_t maxMessages, uint32_t maxInterests)
    : m_maxMessages(maxMessages), m_maxInterests(maxInterests), m_pool(new MessageInterest[maxInterests])
{
    for (auto& table : m_tables)
        table.resize(maxMessages);
    for (uint32_t i = 0; i < maxInterests; ++i)
    {
        m_pool[i].m_pTables = this;
        m_free.push_back(&m_pool[i]);
    }
}

MessageInterest* MessageInterestTables::Take(TaskHandle task, uint16_t type, uint32_t table)
{
    const uint32_t index = type & kMessageType_IndexMask;
    if (table >= kTableCount || index >= m_maxMessages || m_free.empty())
        return nullptr;
    MessageInterest* interest = m_free.front();
    m_free.pop_front();
    interest->m_task = task;
    interest->m_type = type;
    interest->m_refCount = 1;
    interest->m_enabled = 1;
    m_tables[table][index].push_back(interest);
    return interest;
}

void MessageInterestTables::Unfile(MessageInterest* interest)
{
    const uint32_t index = interest->m_type & kMessageType_IndexMask;
    if (index >= m_maxMessages)
        return;
    // Matched by the interest itself, not only its task: a second interest of the same task
    // must stay filed, and a freed interest must not stay in a list it could be reused from.
    for (uint32_t table : {2u, 3u, 0u, 1u})
    {
        std::vector<MessageInterest*>& list = m_tables[table][index];
        auto at = std::find(list.begin(), list.end(), interest);
        if (at != list.end())
        {
            list.erase(at);
            return;
        }
    }
}

void MessageInterestTables::Return(MessageInterest* interest)
{
    Unfile(interest);
    interest->Reset();
    // Not reusable while a routing may still hold it in its copy of a list.
    if (m_routingDepth > 0)
    {
        m_deferred.push_back(interest);
        return;
    }
    m_free.push_back(interest);
    DeleteIfUnused();
}

void MessageInterestTables::Defer(MessageInterest* interest)
{
    // Count 0: free, or on its way back already. Deferring it again would put it on the free
    // list twice, to be handed out twice, and the pool would never count as all back.
    if (interest->m_refCount == 0)
        return;
    if (--interest->m_refCount > 0)
        return;
    Unfile(interest);
    m_deferred.push_back(interest);
}

void MessageInterestTables::FreeDeferred()
{
    for (MessageInterest* interest : m_deferred)
    {
        interest->Reset();
        m_free.push_back(interest);
    }
    m_deferred.clear();
}

void MessageInterestTables::EndRouting()
{
    if (m_routingDepth > 0)
        --m_routingDepth;
    if (m_routingDepth == 0)
        FreeDeferred();
}

bool MessageInterestTables::DetachService()
{
    m_serviceAlive = false;
    m_routingDepth = 0;
    FreeDeferred();
    return DeleteIfUnused();
}

bool MessageInterestTables::DeleteIfUnused()
{
    if (m_serviceAlive || m_free.size() != m_maxInterests)
        return false;
    delete this;
    return true;
}

const std::vector<MessageInterest*>* MessageInterestTables::GetList(uint32_t table, uint32_t index) const
{
    if (table >= kTableCount || index >= m_maxMessages)
        return nullptr;
    return &m_tables[table][index];
}
