// MessageInterestTables: the registration service's interest pool and its four tables of
// per-type lists, with the free and deferred lists. They outlive the service: interests still
// held when it goes keep them alive, and the last interest to come back frees them.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "XTask/MessageInterest.h"

class MessageInterestTables
{
public:
    static constexpr uint32_t kTableCount = 4;
    // The order in which routing walks the tables.
    static constexpr uint32_t kRoutingOrder[kTableCount] = {0, 2, 1, 3};

    MessageInterestTables(uint32_t maxMessages, uint32_t maxInterests);
    MessageInterestTables(const MessageInterestTables&) = delete;
    MessageInterestTables& operator=(const MessageInterestTables&) = delete;

    // A free interest for task, filed in list (type & 0x7FFF) of table, with one reference.
    // Null when none is free, the type's index is not below MaxMessages or table is not 0-3.
    MessageInterest* Take(TaskHandle task, uint16_t type, uint32_t table);
    // The final release: out of its table and onto the free list (the deferred list while a
    // routing runs). Frees the tables when the service is gone and every interest is back.
    void Return(MessageInterest* interest);
    // Drops the holder's reference; the last one takes the interest out of its table at once
    // while it stays filled in for a routing under way, and frees it when routing next ends.
    // Nothing for an interest that is free or already deferred.
    void Defer(MessageInterest* interest);

    // A routing begins and ends; the end of the outermost one frees the deferred interests.
    void BeginRouting() { ++m_routingDepth; }
    void EndRouting();
    uint32_t GetRoutingDepth() const { return m_routingDepth; }

    // The service is going: deferred interests are freed; answers true when the tables were
    // deleted (every interest was back), else the last return deletes them.
    bool DetachService();

    // List index of table; null when either is out of range.
    const std::vector<MessageInterest*>* GetList(uint32_t table, uint32_t index) const;
    uint32_t GetMaxMessages() const { return m_maxMessages; }
    uint32_t GetMaxInterests() const { return m_maxInterests; }
    uint32_t GetFreeCount() const { return static_cast<uint32_t>(m_free.size()); }
    uint32_t GetDeferredCount() const { return static_cast<uint32_t>(m_deferred.size()); }

private:
    ~MessageInterestTables() = default;

    // Removes the entry of this interest from list (type & 0x7FFF), searching the tables in
    // the order 2, 3, 0, 1.
    void Unfile(MessageInterest* interest);
    void FreeDeferred();
    // Deletes the tables when the service is gone and every interest is free; answers whether.
    bool DeleteIfUnused();

    uint32_t m_maxMessages;
    uint32_t m_maxInterests;
    std::unique_ptr<MessageInterest[]> m_pool;
    std::vector<std::vector<MessageInterest*>> m_tables[kTableCount];
    std::deque<MessageInterest*> m_free;
    std::vector<MessageInterest*> m_deferred;
    uint32_t m_routingDepth = 0;
    bool m_serviceAlive = true;
};
