// The data resource manager's fixed pool of update hook records and the stack of free record
// indices. The stack starts as 0 .. size - 1 and is used from its top, so the first hook handed
// out is the pool's last record. Made and owned by the manager.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Xrm/data/UpdateHookInfo.h"

class XUpdateHookPool
{
public:
    explicit XUpdateHookPool(uint32_t size);
    ~XUpdateHookPool() = default;
    XUpdateHookPool(const XUpdateHookPool&) = delete;
    XUpdateHookPool& operator=(const XUpdateHookPool&) = delete;

    // The record at the top of the free stack, taken off it; null when every record is in use.
    UpdateHookInfo* Take();
    // From a record's Free: back on top of the stack.
    void GiveBack(UpdateHookInfo* record);

    uint32_t GetSize() const { return m_size; }
    uint32_t GetFreeCount() const { return static_cast<uint32_t>(m_free.size()); }
    UpdateHookInfo* GetRecord(uint32_t index) const { return &m_records[index]; }

private:
    uint32_t m_size;
    std::unique_ptr<UpdateHookInfo[]> m_records;
    std::vector<uint32_t> m_free;
};
