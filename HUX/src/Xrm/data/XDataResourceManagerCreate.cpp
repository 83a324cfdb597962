// The data resource manager's create operations, single and batch, and the typed getters.
#include "Xrm/data/XDataResourceManager.h"

#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XCtr/XContainer.h"
#include "Xrm/data/XColorResource.h"
#include "Xrm/data/XContainerResource.h"
#include "Xrm/data/XDataContainerOps.h"
#include "Xrm/data/XFloatResource.h"
#include "Xrm/data/XIntResource.h"
#include "Xrm/data/XStringResource.h"
#include "Xrm/data/XStringTableResource.h"
#include "Xrm/data/XUintResource.h"
#include "Xrm/data/XVectorResource.h"

// Creates named resources, or updates those already present, and reads their values back by name
// and kind. A create looks its name up in m_table: when it is absent, the slot the lookup answers
// goes to CreateNew; when it is present, the stored resource is updated in place if its kind, its
// section and the flags allow it. The batch calls pass their records through CreateEach to the
// single creates, so both follow the same rules. The typed getters go through FindKind, which
// compares the stored kind before it casts. A slot from a lookup holds good only until the next
// insertion, which may rebuild the table.
template <class Resource> Resource* XDataResourceManager::FindKind(const char* name, uint32_t kind)
{
    uint16_t slot = XDataResourceTable::kNoSlot;
    if (FAILED(m_table.Lookup(name, &slot)))
        return nullptr;
    XDataResourceDescriptor* resource = m_table.At(slot);
    return resource->GetKind() == kind ? static_cast<Resource*>(resource) : nullptr;
}

// Builds a resource, lets store fill in its value and enters it in the table only once that has
// worked, so a failure leaves the table as it was. The slot must come from a Lookup that failed
// for this same name, with no insertion in between. The flags are set on a resource here and
// nowhere else in the create paths; an update makes no SetFlags call.
template <class Resource, class Store>
HRESULT XDataResourceManager::CreateNew(uint16_t slot, const char* name, uint8_t section, uint32_t flags,
                                        Store store)
{
    // Lookup answers kNoSlot for a null name and for a table with every slot filled, so both end
    // here before anything is allocated.
    if (slot == XDataResourceTable::kNoSlot)
        return E_FAIL;
    Resource* resource = Resource::Create();
    if (resource == nullptr)
        return E_OUTOFMEMORY;
    // Held until the table takes it, so a value that cannot be stored leaves nothing behind.
    HuxPtr<Resource> hold(resource);
    // Whatever code store fails with, the caller sees E_OUTOFMEMORY.
    if (FAILED(store(resource)))
        return E_OUTOFMEMORY;
    // The name has to be set before Insert, which hashes GetName() to file the resource and may
    // use that hash to choose another slot.
    resource->SetName(name);
    resource->SetSection(section);
    resource->SetFlags(flags);
    // Insert adds the table's own reference, so the resource outlives hold when this returns.
    m_table.Insert(slot, resource);
    return S_OK;
}

// Decides whether an existing resource may take a new value. Replace and a matching kind are
// required first, so a refusal on either changes nothing. For a resource in section 2 and a call
// asking for 5: Replace alone fails, adding KeepSection turns the asked section into 2 and passes,
// and adding MoveSection puts the resource in 5 and passes. With both, KeepSection wins, because
// section is already 2 when the move is made.
HRESULT XDataResourceManager::CheckUpdate(XDataResourceDescriptor* resource, uint32_t kind, uint8_t& section,
                                          uint32_t flags)
{
    if ((flags & kXDataCreate_Replace) == 0 || resource->GetKind() != kind)
        return E_FAIL;
    if ((flags & kXDataCreate_KeepSection) != 0)
        section = resource->GetSection();
    if ((flags & kXDataCreate_MoveSection) != 0)
        resource->SetSection(section);
    return resource->GetSection() == section ? S_OK : E_FAIL;
}

// Integers, unsigned integers, floats, vectors and colours.
template <class Resource, class Value>
HRESULT XDataResourceManager::CreateValue(const char* name, const Value& value, uint8_t section,
                                          uint32_t flags)
{
    uint16_t slot = XDataResourceTable::kNoSlot;
    // Replace only matters to a name that exists, so it is dropped from the flags a new resource
    // stores; creating an absent name works with or without it.
    if (FAILED(m_table.Lookup(name, &slot)))
        return CreateNew<Resource>(slot, name, section, flags & ~kXDataCreate_Replace,
                                   [&](Resource* resource) { return resource->SetValue(value); });
    XDataResourceDescriptor* stored = m_table.At(slot);
    if (FAILED(CheckUpdate(stored, Resource::kKind, section, flags)))
        return E_FAIL;
    // The cast relies on CheckUpdate having matched the stored kind with Resource::kKind.
    return static_cast<Resource*>(stored)->SetValue(value);
}

HRESULT XDataResourceManager::CreateInt(const char* name, int32_t value, uint8_t section, uint32_t flags)
{
    return CreateValue<XIntResource>(name, value, section, flags);
}

HRESULT XDataResourceManager::CreateUint(const char* name, uint32_t value, uint8_t section, uint32_t flags)
{
    return CreateValue<XUintResource>(name, value, section, flags);
}

HRESULT XDataResourceManager::CreateFloat(const char* name, float value, uint8_t section, uint32_t flags)
{
    return CreateValue<XFloatResource>(name, value, section, flags);
}

HRESULT XDataResourceManager::CreateVector(const char* name, const XVector3f* value, uint8_t section,
                                           uint32_t flags)
{
    // Checked before the dereference below, and before any lookup, so a null value fails the same
    // way whether or not the name exists.
    if (value == nullptr)
        return E_POINTER;
    return CreateValue<XVectorResource>(name, *value, section, flags);
}

HRESULT XDataResourceManager::CreateColour(const char* name, const XColor4ub* value, uint8_t section,
                                           uint32_t flags)
{
    if (value == nullptr)
        return E_POINTER;
    return CreateValue<XColorResource>(name, *value, section, flags);
}

// Follows the section rules of CheckUpdate but spells them out here: Replace and the string kind
// are needed, KeepSection skips the section test altogether, MoveSection rewrites the section, and
// with neither the sections must agree.
HRESULT XDataResourceManager::CreateString(const char* name, const char* value, uint8_t section,
                                           uint32_t flags)
{
    uint16_t slot = XDataResourceTable::kNoSlot;
    if (FAILED(m_table.Lookup(name, &slot)))
    {
        // These three flags steer a single call, so they are stripped and the new resource stores
        // just the remaining ones.
        const uint32_t kept =
            flags & ~(kXDataCreate_Replace | kXDataCreate_KeepSection | kXDataCreate_MoveSection);
        return CreateNew<XStringResource>(slot, name, section, kept,
                                          [&](XStringResource* resource)
                                          {
                                              resource->SetString(value);
                                              return S_OK;
                                          });
    }
    XDataResourceDescriptor* stored = m_table.At(slot);
    // This test comes before the section is touched, so a refused call leaves the stored section
    // alone.
    if ((flags & kXDataCreate_Replace) == 0 || stored->GetKind() != kXDataResource_String)
        return E_FAIL;
    // Keeping the section stores the value whatever section was asked for.
    if ((flags & kXDataCreate_KeepSection) == 0)
    {
        if ((flags & kXDataCreate_MoveSection) != 0)
            stored->SetSection(section);
        else if (stored->GetSection() != section)
            return E_FAIL;
    }
    return static_cast<XStringResource*>(stored)->SetString(value);
}

// Adds a container resource or changes the one held under the name. A null value is allowed: it
// makes a new resource without a container, or empties an existing one.
HRESULT XDataResourceManager::CreateContainer(const char* name, XContainer* value, uint8_t section,
                                              uint32_t flags)
{
    // A new, unowned container handed over is destroyed on the way out unless the resource keeps it.
    HuxPtr<XContainer> hold(value);
    uint16_t slot = XDataResourceTable::kNoSlot;
    // A new resource copies from value even when ShareContainer is set; that flag is consulted
    // only further down, for a name that already exists.
    if (FAILED(m_table.Lookup(name, &slot)))
        return CreateNew<XContainerResource>(slot, name, section, flags,
                                             [&](XContainerResource* resource) {
                                                 return value != nullptr ? resource->CopyContainer(value)
                                                                         : S_OK;
                                             });

    XDataResourceDescriptor* stored = m_table.At(slot);
    // A resource of another kind is refused before its section can be moved.
    if (stored->GetKind() != kXDataResource_Container)
        return E_FAIL;
    if ((flags & kXDataCreate_KeepSection) != 0)
        section = stored->GetSection();
    // A section moved here stays moved even when the update is refused below.
    if ((flags & kXDataCreate_MoveSection) != 0)
        stored->SetSection(section);
    if ((flags & kXDataCreate_Replace) == 0 || stored->GetSection() != section)
        return E_FAIL;

    XContainerResource* resource = static_cast<XContainerResource*>(stored);
    // Reached only after the Replace and section tests, so emptying a container needs the same
    // permission as replacing it.
    if (value == nullptr)
    {
        resource->ReleaseContainer();
        return S_OK;
    }
    XContainer* current = resource->GetContainer();
    if ((flags & kXDataCreate_ShareContainer) != 0)
    {
        // Sharing may not change the class of container held under a name. A resource that holds
        // none yet accepts any class.
        if (current != nullptr && current->GetClass() != value->GetClass())
            return E_FAIL;
        resource->ShareContainer(value);
        return S_OK;
    }
    // Unlike sharing, copying makes no class comparison here; the result of CopyContainer is the
    // caller's answer.
    return resource->CopyContainer(value);
}

// Follows the same path as CreateValue, with SetStringTable as the store step and its result
// returned on an update. The table pointer goes on unchecked, and CreateStringTables passes null
// for every record.
HRESULT XDataResourceManager::CreateStringTable(const char* name, XContainer* table, uint8_t section,
                                                uint32_t flags)
{
    uint16_t slot = XDataResourceTable::kNoSlot;
    if (FAILED(m_table.Lookup(name, &slot)))
        return CreateNew<XStringTableResource>(slot, name, section, flags & ~kXDataCreate_Replace,
                                               [&](XStringTableResource* resource)
                                               { return resource->SetStringTable(table); });
    XDataResourceDescriptor* stored = m_table.At(slot);
    if (FAILED(CheckUpdate(stored, kXDataResource_StringTable, section, flags)))
        return E_FAIL;
    return static_cast<XStringTableResource*>(stored)->SetStringTable(table);
}

// ---- batches: every record in order, the last failure answered ----

namespace
{
// Runs create on every record even after a failure, so one bad record does not hold back those
// behind it. Results of S_OK, E_FAIL, E_POINTER, S_OK answer E_POINTER, while records 1 and 4 stay
// created. Nothing is rolled back. A name repeated within a batch finds the resource made earlier,
// so its second record counts as an update and needs Replace.
template <class Record, class Create> HRESULT CreateEach(const Record* records, uint32_t count, Create create)
{
    // A null array is accepted with a count of zero, and the answer is then S_OK.
    if (records == nullptr && count != 0)
        return E_POINTER;
    HRESULT last = S_OK;
    for (uint32_t i = 0; i < count; ++i)
    {
        const HRESULT hr = create(records[i]);
        if (FAILED(hr))
            last = hr;
    }
    return last;
}
} // namespace

HRESULT XDataResourceManager::CreateInts(const XDataIntRecord* records, uint32_t count)
{
    return CreateEach(records, count,
                      [this](const XDataIntRecord& r)
                      { return CreateInt(r.name, r.value, r.section, r.flags); });
}

HRESULT XDataResourceManager::CreateUints(const XDataUintRecord* records, uint32_t count)
{
    return CreateEach(records, count,
                      [this](const XDataUintRecord& r)
                      { return CreateUint(r.name, r.value, r.section, r.flags); });
}

HRESULT XDataResourceManager::CreateFloats(const XDataFloatRecord* records, uint32_t count)
{
    return CreateEach(records, count,
                      [this](const XDataFloatRecord& r)
                      { return CreateFloat(r.name, r.value, r.section, r.flags); });
}

HRESULT XDataResourceManager::CreateVectors(const XDataVectorRecord* records, uint32_t count)
{
    // The address of a record's own field is never null, so the E_POINTER check in CreateVector
    // cannot fire from here.
    return CreateEach(records, count,
                      [this](const XDataVectorRecord& r)
                      { return CreateVector(r.name, &r.value, r.section, r.flags); });
}

HRESULT XDataResourceManager::CreateStrings(const XDataStringRecord* records, uint32_t count)
{
    return CreateEach(records, count,
                      [this](const XDataStringRecord& r)
                      { return CreateString(r.name, r.value, r.section, r.flags); });
}

// Makes one object per record from its class id and hands it to CreateContainer. A record whose
// object cannot be made, or is not a container, fails alone and the batch goes on.
HRESULT XDataResourceManager::CreateContainers(const XDataContainerRecord* records, uint32_t count)
{
    return CreateEach(records, count,
                      [this](const XDataContainerRecord& r)
                      {
                          // No class id means no container: a new name gets an empty resource, and
                          // an existing one, if Replace and the section allow, lets go of the
                          // container it has.
                          if (r.classId == nullptr)
                              return CreateContainer(r.name, nullptr, r.section, r.flags);
                          // Held for the call: a container the create does not keep is destroyed.
                          HuxPtr<IXUnknown> made(Huxmo::GetInstance()->CreateInstance(r.classId));
                          // Keeps the queried interface alive while container, a plain pointer
                          // obtained from it, is in use.
                          HuxPtr<IXSerializable> object;
                          if (!made || FAILED(made.QueryInterface(IID_IXSerializable, object)))
                              return E_FAIL;
                          XContainer* container = XDataAsContainer(object);
                          if (container == nullptr)
                              return E_FAIL;
                          return CreateContainer(r.name, container, r.section, r.flags);
                      });
}

HRESULT XDataResourceManager::CreateStringTables(const XDataStringTableRecord* records, uint32_t count)
{
    // Records carry no table, so each create works with a null one.
    return CreateEach(records, count,
                      [this](const XDataStringTableRecord& r)
                      { return CreateStringTable(r.name, nullptr, r.section, r.flags); });
}

HRESULT XDataResourceManager::CreateColours(const XDataColourRecord* records, uint32_t count)
{
    return CreateEach(records, count,
                      [this](const XDataColourRecord& r)
                      { return CreateColour(r.name, &r.value, r.section, r.flags); });
}

// ---- getters: a missing name or another kind fails and leaves the output alone ----

HRESULT XDataResourceManager::GetInt(const char* name, int32_t* value)
{
    // The lookup runs before value is tested, and a null value answers E_FAIL, not the E_POINTER
    // that GetKind gives. The other typed getters work alike.
    XIntResource* resource = FindKind<XIntResource>(name, kXDataResource_Int32);
    if (resource == nullptr || value == nullptr)
        return E_FAIL;
    *value = resource->GetValue();
    return S_OK;
}

HRESULT XDataResourceManager::GetUint(const char* name, uint32_t* value)
{
    XUintResource* resource = FindKind<XUintResource>(name, kXDataResource_Uint32);
    if (resource == nullptr || value == nullptr)
        return E_FAIL;
    *value = resource->GetValue();
    return S_OK;
}

HRESULT XDataResourceManager::GetFloat(const char* name, float* value)
{
    XFloatResource* resource = FindKind<XFloatResource>(name, kXDataResource_Float32);
    if (resource == nullptr || value == nullptr)
        return E_FAIL;
    *value = resource->GetValue();
    return S_OK;
}

HRESULT XDataResourceManager::GetVector(const char* name, XVector3f* value)
{
    XVectorResource* resource = FindKind<XVectorResource>(name, kXDataResource_Vector);
    if (resource == nullptr || value == nullptr)
        return E_FAIL;
    *value = resource->GetValue();
    return S_OK;
}

HRESULT XDataResourceManager::GetString(const char* name, const char** value)
{
    XStringResource* resource = FindKind<XStringResource>(name, kXDataResource_String);
    if (resource == nullptr || value == nullptr)
        return E_FAIL;
    *value = resource->GetString();
    return S_OK;
}

// Succeeds with a null container when the resource holds none, so S_OK alone does not mean there
// is one to use. No reference is added in this method.
HRESULT XDataResourceManager::GetContainer(const char* name, XContainer** value)
{
    XContainerResource* resource = FindKind<XContainerResource>(name, kXDataResource_Container);
    if (resource == nullptr || value == nullptr)
        return E_FAIL;
    *value = resource->GetContainer();
    return S_OK;
}

HRESULT XDataResourceManager::GetStringTable(const char* name, XContainer** value)
{
    XStringTableResource* resource = FindKind<XStringTableResource>(name, kXDataResource_StringTable);
    if (resource == nullptr || value == nullptr)
        return E_FAIL;
    *value = resource->GetStringTable();
    return S_OK;
}

HRESULT XDataResourceManager::GetColour(const char* name, XColor4ub* value)
{
    XColorResource* resource = FindKind<XColorResource>(name, kXDataResource_Color);
    if (resource == nullptr || value == nullptr)
        return E_FAIL;
    *value = resource->GetValue();
    return S_OK;
}

// Unlike the typed getters, this writes its output on failure too: a name that is not held gives
// the undefined kind along with the failure code.
HRESULT XDataResourceManager::GetKind(const char* name, uint32_t* kind)
{
    if (kind == nullptr)
        return E_POINTER;
    uint16_t slot = XDataResourceTable::kNoSlot;
    // On failure slot may name an empty place or be kNoSlot, so At is called only after success.
    const HRESULT hr = m_table.Lookup(name, &slot);
    *kind = SUCCEEDED(hr) ? m_table.At(slot)->GetKind() : kXDataResource_Undefined;
    return hr;
}
