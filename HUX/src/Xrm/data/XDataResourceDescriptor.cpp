#include "Xrm/data/XDataResourceDescriptor.h"

#include <cassert>
#include <vector>

#include "XBase/Huxmo.h"
#include "Xrm/data/UpdateHookInfo.h"

namespace
{
const char* const kKindNames[] = {"Int32",     "Uint32",      "Float32", "Vector",   "String",
                                  "Container", "StringTable", "Color",   "Undefined"};
} // namespace

const char* XDataResourceKindName(uint32_t kind)
{
    return kKindNames[kind < kXDataResource_Undefined ? kind : kXDataResource_Undefined];
}

XDataResourceDescriptor::XDataResourceDescriptor(XResourceDetails* details) : m_details(details)
{
    assert(details != nullptr);
}

XDataResourceDescriptor::~XDataResourceDescriptor()
{
    // The table detaches the hooks before it lets go of a resource.
    assert(m_pFirstHook == nullptr);
    m_section = kNewSection;
}

HRESULT XDataResourceDescriptor::QueryInterface(const IID*, void** out)
{
    if (out != nullptr)
        *out = nullptr;
    return E_FAIL;
}

uint32_t XDataResourceDescriptor::Release()
{
    assert(m_refCount != 0);
    const uint32_t count = --m_refCount;
    if (count == 0)
        Destroy();
    return count;
}

void XDataResourceDescriptor::Destroy()
{
    delete this;
}

HRESULT XDataResourceDescriptor::SetName(const char* name)
{
    m_details->m_name = name;
    return S_OK;
}

HRESULT XDataResourceDescriptor::SetSection(uint32_t section)
{
    m_section = static_cast<uint8_t>(section);
    return S_OK;
}

HRESULT XDataResourceDescriptor::SetFlags(uint32_t flags)
{
    m_details->m_flags = flags;
    return S_OK;
}

HRESULT XDataResourceDescriptor::AddHook(UpdateHookInfo* hook)
{
    hook->SetNext(nullptr);
    hook->AttachTo(this, m_slot);
    if (m_pFirstHook == nullptr)
    {
        m_pFirstHook = hook;
        return S_OK;
    }
    UpdateHookInfo* last = m_pFirstHook;
    while (last->GetNext() != nullptr)
        last = last->GetNext();
    last->SetNext(hook);
    return S_OK;
}

HRESULT XDataResourceDescriptor::RemoveHook(UpdateHookInfo* hook)
{
    UpdateHookInfo* previous = nullptr;
    for (UpdateHookInfo* at = m_pFirstHook; at != nullptr; previous = at, at = at->GetNext())
    {
        if (at != hook)
            continue;
        if (previous == nullptr)
            m_pFirstHook = at->GetNext();
        else
            previous->SetNext(at->GetNext());
        hook->Detach();
        return S_OK;
    }
    return E_FAIL;
}

HRESULT XDataResourceDescriptor::FireHooks()
{
    // Callbacks may change what is firing them: release any hook (their own or a later one),
    // attach new ones, remove or rename this resource or shut the manager down. So the list is
    // walked as it stood when the firing began, a saved hook is called only while it is still
    // that same hook on this resource, and the resource is held until the last call is over.
    struct Saved
    {
        UpdateHookInfo* hook;
        uint32_t generation;
    };
    constexpr uint32_t kInline = 16;
    uint32_t count = 0;
    for (UpdateHookInfo* hook = m_pFirstHook; hook != nullptr; hook = hook->GetNext())
        ++count;
    if (count == 0)
        return S_OK;
    Saved inlineSaved[kInline];
    std::vector<Saved> spilled;
    Saved* saved = inlineSaved;
    if (count > kInline)
    {
        spilled.resize(count);
        saved = spilled.data();
    }
    uint32_t at = 0;
    for (UpdateHookInfo* hook = m_pFirstHook; hook != nullptr; hook = hook->GetNext())
        saved[at++] = {hook, hook->GetGeneration()};

    HoldInternally();
    HRESULT last = S_OK;
    for (uint32_t i = 0; i < count; ++i)
    {
        UpdateHookInfo* hook = saved[i].hook;
        if (hook->GetResource() != this || hook->GetGeneration() != saved[i].generation)
            continue;
        const XDataUpdateCallback callback = hook->GetCallback();
        if (callback == nullptr)
            continue;
        const HRESULT hr = callback(this, hook->GetUserData());
        if (FAILED(hr))
            last = hr;
    }
    // The last thing done here: when a callback removed this resource, this frees it.
    ReleaseInternalHold();
    return last;
}

void XDataResourceDescriptor::HoldInternally()
{
    AddRef();
    ++m_internalHolds;
}

void XDataResourceDescriptor::ReleaseInternalHold()
{
    assert(m_internalHolds != 0);
    --m_internalHolds;
    Release();
}

void XDataResourceDescriptor::SetSlot(uint16_t slot)
{
    m_slot = slot;
    for (UpdateHookInfo* hook = m_pFirstHook; hook != nullptr; hook = hook->GetNext())
        hook->SetResourceSlot(slot);
}

void XDataResourceDescriptor::DetachHooks()
{
    m_slot = kNoSlot;
    for (UpdateHookInfo* hook = m_pFirstHook; hook != nullptr;)
    {
        UpdateHookInfo* next = hook->GetNext();
        hook->Detach();
        hook = next;
    }
    m_pFirstHook = nullptr;
}
