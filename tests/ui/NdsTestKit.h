// Fakes for the data bindings: an item with an optional id store, a flow scene with a context
// id, and id builders.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"

namespace NdsTestKit
{
constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return (type << 16) | index;
}

class FakeFlow : public cIP2_RFlowBase
{
public:
    explicit FakeFlow(uint32_t context) : m_context(context) {}
    uint32_t GetContextID() const override { return m_context; }

private:
    uint32_t m_context;
};

class FakeItem : public cIP2_2DP
{
public:
    explicit FakeItem(uint32_t id = 0, uint32_t type = 0) : m_type(type) { SetID(id); }
    uint16_t GetType() const override { return static_cast<uint16_t>(m_type); }
    cNDS_Store* GetDataStore() override { return m_hasStore ? &m_store : nullptr; }
    int32_t GetCurrentRow() const override { return m_currentRow; }
    void SelectChild(cIP2_2DP* child) override { m_selected = child; }

    // An id store whose row r holds a skurl id of index 100 + r.
    cNDS_ID_Store* GiveRows(int32_t count, int32_t capacity)
    {
        m_hasStore = true;
        m_store.Create(cNDS_Store::kType_ID);
        auto* ids = static_cast<cNDS_ID_Store*>(m_store.GetTyped());
        uint32_t* values = ids->Allocate(capacity);
        for (int32_t r = 0; r < capacity; ++r)
            values[r] = Id(13003, 100 + static_cast<uint32_t>(r));
        ids->SetCount(count);
        return ids;
    }
    void GiveEmptyStore() { m_hasStore = true; }

    int32_t m_currentRow = 0;
    cIP2_2DP* m_selected = nullptr;

private:
    uint32_t m_type;
    bool m_hasStore = false;
    cNDS_Store m_store;
};
} // namespace NdsTestKit
