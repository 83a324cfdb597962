// One update hook of the data resource manager: a record of the manager's fixed hook pool that
// ties a callback and its user data to one data resource. AddUpdateHook hands it out with one
// reference; releasing that reference detaches it and puts the record back in the pool. A hook
// follows its resource: the resource re-keys it when the table moves it and detaches it when it
// leaves the table, so a hook never reaches a resource through a stale slot.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "Xrm/data/IXDataResourceDescriptor.h"

class XDataResourceDescriptor;
class XUpdateHookPool;

class UpdateHookInfo final : public IXUnknown
{
public:
    // Bit 31 of the reference word marks a pool record; bits 0..30 hold the count.
    static constexpr uint32_t kPoolRecord = 0x80000000u;
    static constexpr uint16_t kNoSlot = 0xFFFF;

    ~UpdateHookInfo() override = default;
    UpdateHookInfo(const UpdateHookInfo&) = delete;
    UpdateHookInfo& operator=(const UpdateHookInfo&) = delete;

    // Hooks offer no interfaces: null and E_FAIL.
    HRESULT QueryInterface(const IID* iid, void** out) override;
    // The new count.
    uint32_t AddRef() override;
    // The new count; at 0 the record is freed.
    uint32_t Release() override;
    // Detaches from the resource, resets every field and gives the record back to its pool.
    void Free();

    // ---- the manager's and the resource's side ----
    void Fill(XDataUpdateCallback callback, void* userData);
    XDataUpdateCallback GetCallback() const { return m_callback; }
    void* GetUserData() const { return m_userData; }
    uint32_t GetRefCount() const { return m_refWord & ~kPoolRecord; }
    bool IsFree() const { return GetRefCount() == 0; }
    UpdateHookInfo* GetNext() const { return m_pNext; }
    void SetNext(UpdateHookInfo* next) { m_pNext = next; }
    // The resource's table slot, kNoSlot while detached.
    uint16_t GetResourceSlot() const { return m_resourceSlot; }
    XDataResourceDescriptor* GetResource() const { return m_pResource; }
    void AttachTo(XDataResourceDescriptor* resource, uint16_t slot);
    void SetResourceSlot(uint16_t slot) { m_resourceSlot = slot; }
    // The resource left the table: no resource, no slot, no next.
    void Detach();
    // Counts the record's uses: Free moves it on, so a firing that saved it before a callback
    // can tell the hook it saw from a record handed out again since.
    uint32_t GetGeneration() const { return m_generation; }

private:
    friend class XUpdateHookPool;
    UpdateHookInfo() = default;

    XDataUpdateCallback m_callback = nullptr;
    uint16_t m_resourceSlot = kNoSlot;
    UpdateHookInfo* m_pNext = nullptr;
    void* m_userData = nullptr;
    uint32_t m_refWord = kPoolRecord;
    XDataResourceDescriptor* m_pResource = nullptr;
    XUpdateHookPool* m_pPool = nullptr;
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};
