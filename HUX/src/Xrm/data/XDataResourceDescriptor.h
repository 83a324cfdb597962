// The base of the eight kinds of data resource: a counted pointer to the details container
// (name, flags and value in the form banks store), the 8-bit section, the table slot the
// manager keeps it in and the list of attached update hooks. The kind classes add their value
// setters; the data resource manager is the only creator.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "Xrm/databanks/XResourceDetails.h"
#include "Xrm/data/IXDataResourceDescriptor.h"

class XDataResourceDescriptor : public IXDataResourceDescriptor
{
public:
    static constexpr uint8_t kNewSection = 255;
    static constexpr uint16_t kNoSlot = 0xFFFF;

    // Resources offer no interfaces: null and E_FAIL.
    HRESULT QueryInterface(const IID* iid, void** out) override;
    uint32_t AddRef() override { return ++m_refCount; }
    uint32_t Release() override;
    void Destroy() override;
    const char* GetKindName() override { return XDataResourceKindName(GetKind()); }
    const char* GetName() override { return m_details->m_name; }
    uint8_t GetSection() override { return m_section; }
    uint32_t GetFlags() override { return m_details->m_flags; }
    HRESULT SetName(const char* name) override;
    HRESULT SetSection(uint32_t section) override;
    HRESULT SetFlags(uint32_t flags) override;
    HRESULT AddHook(UpdateHookInfo* hook) override;
    HRESULT RemoveHook(UpdateHookInfo* hook) override;
    // Calls the hooks attached when it begins, in order, skipping any released or detached by
    // an earlier callback; the resource may be freed on return when a callback removed it.
    HRESULT FireHooks() override;
    XResourceDetails* GetDetails() override { return m_details.Get(); }

    // ---- the manager's side ----
    uint32_t GetRefCount() const { return m_refCount; }
    // The references the manager's own work holds while callbacks may run (one per hook firing
    // in progress, one while a section clear has the resource listed): they are no other
    // holders, so a callback may remove or rename the resource all the same.
    uint32_t GetInternalHolds() const { return m_internalHolds; }
    // Takes (and gives back) one such reference.
    void HoldInternally();
    void ReleaseInternalHold();
    // Where the table keeps the resource; the hooks take the slot with it.
    uint16_t GetSlot() const { return m_slot; }
    void SetSlot(uint16_t slot);
    // The resource leaves the table: every hook is detached and the list emptied.
    void DetachHooks();
    UpdateHookInfo* GetFirstHook() const { return m_pFirstHook; }

protected:
    explicit XDataResourceDescriptor(XResourceDetails* details);
    virtual ~XDataResourceDescriptor();
    XDataResourceDescriptor(const XDataResourceDescriptor&) = delete;
    XDataResourceDescriptor& operator=(const XDataResourceDescriptor&) = delete;

    // The details of the kind (the kind classes know their own details class).
    template <class Details> Details* DetailsAs() const { return static_cast<Details*>(m_details.Get()); }

private:
    HuxPtr<XResourceDetails> m_details;
    uint8_t m_section = kNewSection;
    UpdateHookInfo* m_pFirstHook = nullptr;
    uint32_t m_refCount = 0;
    uint16_t m_slot = kNoSlot;
    uint32_t m_internalHolds = 0;
};

// Makes a details container of class Details through the object manager by its class id (count
// 0); null when the class is not registered or memory runs out.
template <class Details> Details* XMakeResourceDetails(const CLSID& classId)
{
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&classId);
    if (made == nullptr)
        return nullptr;
    // Container factories hand out the serialisable part.
    IXSerializable* object = static_cast<IXSerializable*>(made);
    if (object->GetClass() != Details::GetStaticClass())
    {
        object->AddRef();
        object->Release();
        return nullptr;
    }
    return static_cast<Details*>(XContainer::FromSerializable(object));
}
