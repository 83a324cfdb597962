/*
 * Registers the manager's class record, sizes its table and hook pool from the settings, and
 * carries out the work on resources by name. Remove, Rename, Find and AddUpdateHook all start with
 * a table lookup that turns the name into a slot, and then act on the descriptor in that slot.
 * Removing and renaming also need the resource to have no outside holder. References handed to
 * callers are counted, and a caller's earlier reference is released when it is replaced.
 */
#include "Xrm/data/XDataResourceManager.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxSingletonClass.h"
#include "Xrm/XrmModule.h"
#include "Xrm/data/ErrorHookClassResolver.h"
#include "Xrm/data/ErrorHookFieldResolver.h"
#include "Xrm/data/XDataResourceDescriptor.h"

const CLSID CLSID_XDataResourceManager = {
    0x5E02B9C7, 0xD483, 0x4175, {0x92, 0xAF, 0x3C, 0x61, 0x0E, 0xB8, 0x27, 0xD4}};
const IID IID_IXDataResourceManager = {
    0x5E02B9C7, 0xD483, 0x4175, {0x92, 0xAF, 0x3C, 0x61, 0x0E, 0xB8, 0x27, 0xD5}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XDataResourceManager",
                                            0,
                                            sizeof(XDataResourceManager),
                                            &CLSID_XDataResourceManager,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxSingletonClass g_record(&kDescriptor, &g_record, &HuxSingletonFactory<XDataResourceManager>::Create);
// Defined after g_record because objects in one file are initialised in order of definition: the
// record is constructed by the time the registrar takes it.
const HuxClassRegistrar g_registrar(&g_record);

// The settings table the next creation reads; the program's own unless CreateFrom gives one.
const EngineSetting* s_pCreationSettings = nullptr;

const EngineSetting* CreationSettings()
{
    return s_pCreationSettings != nullptr ? s_pCreationSettings : GetEngineSettings();
}

// Slot indices are 16 bits and 0xFFFF means no slot, so the table stays below 65535 slots; a
// table needs one slot to hash into at all.
uint32_t ReadCapacity(const EngineSetting* settings)
{
    const int32_t wanted =
        XEngineSettings::GetIntFrom(settings, "DRM.MaxInstances", XDataResourceManager::kDefaultMaxInstances);
    const int32_t limit = static_cast<int32_t>(XDataResourceTable::kMaxCapacity);
    if (wanted >= 1 && wanted <= limit)
        return static_cast<uint32_t>(wanted);
    // For example 0 becomes one slot, while a value above the limit becomes the limit; both are
    // logged.
    const int32_t used = wanted < 1 ? 1 : limit;
    XrmLogWarning("DRM.MaxInstances %d is out of range; the data resource table has %d slots", wanted, used);
    return static_cast<uint32_t>(used);
}

uint32_t ReadMaxHooks(const EngineSetting* settings)
{
    const int32_t wanted =
        XEngineSettings::GetIntFrom(settings, "DRM.MaxHooks", XDataResourceManager::kDefaultMaxHooks);
    // Zero is a valid choice and passes without a warning. A negative value must not reach the
    // cast, where -1 would become 4294967295 hooks.
    if (wanted >= 0)
        return static_cast<uint32_t>(wanted);
    XrmLogWarning("DRM.MaxHooks %d is out of range; the data resource manager has no update hooks", wanted);
    return 0;
}
} // namespace

HuxClass* XDataResourceManager::GetStaticClass()
{
    return &g_record;
}

XDataResourceManager* XDataResourceManager::GetInstance()
{
    return HuxSingletonFactory<XDataResourceManager>::GetInstance();
}

XDataResourceManager* XDataResourceManager::PeekInstance()
{
    return HuxSingletonFactory<XDataResourceManager>::PeekInstance();
}

XDataResourceManager* XDataResourceManager::CreateFrom(const EngineSetting* settings)
{
    // The constructor takes no arguments, so the table reaches it through this static, which is
    // set only around the call. If a manager already exists, nothing is constructed and the
    // settings have no effect; null settings mean the program's own.
    s_pCreationSettings = settings;
    XDataResourceManager* manager = GetInstance();
    s_pCreationSettings = nullptr;
    return manager;
}

XDataResourceManager::XDataResourceManager()
    : m_table(ReadCapacity(CreationSettings())), m_hooks(ReadMaxHooks(CreationSettings())),
      m_pClassResolver(new ErrorHookClassResolver(this)),
      m_pFieldResolver(std::make_unique<ErrorHookFieldResolver>(this))
{
}

XDataResourceManager::~XDataResourceManager()
{
    // Members are destroyed in reverse order, the hook pool before the table. Clearing first lets
    // the resources detach their hooks while the pool's records still exist.
    m_table.Clear();
    HuxSingletonFactory<XDataResourceManager>::Forget(this);
    m_pClassResolver->Release();
}

HRESULT XDataResourceManager::Initialise()
{
    // A second call without a Shutdown between them is refused and changes nothing.
    if (m_initialised)
        return E_FAIL;
    m_initialised = true;
    return S_OK;
}

HRESULT XDataResourceManager::Unsupported()
{
    return m_initialised ? E_NOTIMPL : E_FAIL;
}

HRESULT XDataResourceManager::Shutdown()
{
    // The resources go, but the table, pool and resolvers stay, so Initialise can succeed again
    // afterwards.
    m_table.Clear();
    m_initialised = false;
    return S_OK;
}

bool XDataResourceManager::IsHeldAlone(XDataResourceDescriptor* resource)
{
    // The table's reference, this check's and those the manager's own work holds while
    // callbacks run (a callback removing or renaming the resource it was called for).
    const uint32_t seen = resource->AddRef();
    resource->Release();
    // With the table as sole holder the count goes from 1 to 2, which matches. During one hook
    // firing it goes from 2 to 3, and 2 + 1 matches too. A reference a caller got from Find makes
    // it 3 with no internal hold, so the answer is no.
    return seen == 2 + resource->GetInternalHolds();
}

HRESULT XDataResourceManager::Remove(const char* name)
{
    uint16_t slot = XDataResourceTable::kNoSlot;
    const HRESULT hr = m_table.Lookup(name, &slot);
    if (FAILED(hr))
        return hr;
    XDataResourceDescriptor* resource = m_table.At(slot);
    if (!IsHeldAlone(resource))
        return E_FAIL;
    // This drops the table's reference. It frees the resource unless a hook firing or a section
    // clear still holds it; then the last of those holds frees it.
    m_table.Take(slot)->Release();
    return S_OK;
}

HRESULT XDataResourceManager::Rename(const char* oldName, const char* newName)
{
    uint16_t from = XDataResourceTable::kNoSlot;
    if (FAILED(m_table.Lookup(oldName, &from)) || !IsHeldAlone(m_table.At(from)))
        return E_FAIL;
    uint16_t to = XDataResourceTable::kNoSlot;
    // The lookup of the new name has to fail and still give a slot to move to. A name in use,
    // including the resource's own current name, is refused, and so is a lookup that leaves no
    // slot.
    if (SUCCEEDED(m_table.Lookup(newName, &to)) || to == XDataResourceTable::kNoSlot)
        return E_FAIL;
    // The name first: the resource's slot keeps its name's hash.
    m_table.At(from)->SetName(newName);
    m_table.Move(from, to);
    return S_OK;
}

HRESULT XDataResourceManager::CheckKinds()
{
    HRESULT result = S_OK;
    for (uint32_t i = 0; i < m_table.GetCapacity(); ++i)
    {
        XDataResourceDescriptor* resource = m_table.At(i);
        // The walk goes on after a bad kind, and an empty table passes.
        if (resource != nullptr && resource->GetKind() >= kXDataResource_Undefined)
            result = E_FAIL;
    }
    return result;
}

namespace
{
// Replaces a caller's counted reference.
void ReplaceReference(IXDataResourceDescriptor** slot, IXDataResourceDescriptor* resource)
{
    // The new reference is taken before the old one is released: if both are the same resource,
    // the release could otherwise free it just before it is stored.
    if (resource != nullptr)
        resource->AddRef();
    if (*slot != nullptr)
        (*slot)->Release();
    *slot = resource;
}
} // namespace

HRESULT XDataResourceManager::Enumerate(uint32_t* cursor, IXDataResourceDescriptor** resource)
{
    if (cursor == nullptr || resource == nullptr)
        return E_POINTER;
    // S_FALSE means a resource was delivered, S_OK that the walk is over. With resources in slots
    // 2 and 5 and a cursor starting at 0, the calls leave the cursor at 3, then 6, then at the
    // capacity. The last call leaves the caller's reference as it was, so *resource must start as
    // null or as a counted reference.
    for (; *cursor < m_table.GetCapacity(); ++*cursor)
    {
        XDataResourceDescriptor* at = m_table.At(*cursor);
        if (at == nullptr)
            continue;
        ++*cursor;
        ReplaceReference(resource, at);
        return S_FALSE;
    }
    *cursor = m_table.GetCapacity();
    return S_OK;
}

HRESULT XDataResourceManager::Find(const char* name, IXDataResourceDescriptor** resource)
{
    if (resource == nullptr)
        return E_POINTER;
    uint16_t slot = XDataResourceTable::kNoSlot;
    const HRESULT hr = m_table.Lookup(name, &slot);
    // A failed lookup also releases what the caller's pointer held and sets it to null, so no
    // earlier result is left there.
    ReplaceReference(resource, SUCCEEDED(hr) ? m_table.At(slot) : nullptr);
    return hr;
}

HRESULT XDataResourceManager::AddUpdateHook(const char* name, XDataUpdateCallback callback, void* userData,
                                            IXUnknown** hook)
{
    if (hook == nullptr)
        return E_POINTER;
    uint16_t slot = XDataResourceTable::kNoSlot;
    const HRESULT hr = m_table.Lookup(name, &slot);
    if (FAILED(hr))
        return hr;
    // Taken only once the name is known to exist, so a failed lookup uses up no hook. Up to here a
    // failure leaves the caller's *hook untouched.
    UpdateHookInfo* record = m_hooks.Take();
    if (record == nullptr)
        return E_FAIL;
    record->AddRef();
    if (*hook != nullptr)
        (*hook)->Release();
    *hook = record;
    // The callback is in place before the record joins the resource's list, where FireHooks passes
    // over a hook with a null callback.
    record->Fill(callback, userData);
    return m_table.At(slot)->AddHook(record);
}
