// XUniformInstance: a uniform bound into a shader instance, a programmable shape or a geometry
// batch, with the shader parameter slot the renderer found for it. The handle is 0 until the
// slot is looked up, 0xFFFFFFFF once the lookup found none, else the slot plus 1; resetting
// the handles makes the next draw look the slot up again.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"
#include "XS/core/XSSlotLookup.h"

extern const CLSID CLSID_XUniformInstance;

class XUniform;

class XUniformInstance : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 4;
    static constexpr uint32_t kHandle_NotLookedUp = 0;
    static constexpr uint32_t kHandle_Absent = 0xFFFFFFFFu;

    static XContainerClass* GetStaticClass();

    // The handle a lookup answer becomes: the slot plus 1, or 0xFFFFFFFF for none.
    static uint32_t HandleForSlot(int32_t slot);

    // The bound uniform, or null.
    XUniform* GetContents() const;
    void SetContents(XUniform* uniform);

    bool IsLookedUp() const { return m_parameterHandle != kHandle_NotLookedUp; }
    // The slot found (-1: not looked up yet, or looked up and absent).
    int32_t GetSlot() const;
    // Looks the slot of Contents' name up once and keeps the answer; later calls answer the
    // kept slot. An instance without Contents is marked absent. Answers the slot or -1.
    int32_t ResolveSlot(XSSlotLookup lookup, void* context);
    // Forgets the slot, and the light-data slots when Contents is a light-data uniform.
    void ResetHandles();

    uint32_t m_parameterHandle = kHandle_NotLookedUp; // runtime
    HuxPtr<IXSerializable> m_contents;
    uint32_t m_changeControl = 0; // UniformChangeControl; nothing here reads it

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformInstance() = default;
    ~XUniformInstance() override;
};
