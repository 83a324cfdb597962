// The data resource manager's banks: writing the resources of a section (or of a flag mask) as
// one XDataBank, loading a bank from a file, a buffer or an object stream and merging it into
// the table, and clearing a section's values.
#include "Xrm/data/XDataResourceManager.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "XBase/HuxReadObject.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XFile.h"
#include "XBase/XString.h"
#include "XCtr/XFieldRecord.h"
#include "Xrm/databanks/XColorResourceDetails.h"
#include "Xrm/databanks/XContainerResourceDetails.h"
#include "Xrm/databanks/XDataBank.h"
#include "Xrm/databanks/XFloatResourceDetails.h"
#include "Xrm/databanks/XIntResourceDetails.h"
#include "Xrm/databanks/XStringResourceDetails.h"
#include "Xrm/databanks/XUintResourceDetails.h"
#include "Xrm/databanks/XVectorResourceDetails.h"
#include "XS/core/XSClassKind.h"
#include "XS/shaders/XStringTable.h"
#include "Xrm/data/XContainerResource.h"
#include "Xrm/data/XDataContainerOps.h"
#include "Xrm/data/XStringResource.h"

namespace
{
// SaveBank writes its bank under this name; the two writers to a caller's stream pass no name.
constexpr const char* kBankObjectName = "DataResourceManagerBank";
// ReadBank's merge: replace, and keep the stored section.
constexpr uint32_t kReadBankFlags = kXDataCreate_Replace | kXDataCreate_KeepSection;

typedef HuxArrayRef<HuxContainerArray> BankArray;

// The array a resource's details belong in, by the details' class (subclasses with their base);
// a container whose value is a string table goes with the tables.
BankArray* ArrayFor(XDataBank* bank, XResourceDetails* details)
{
    const HuxClass* record = details->GetClass();
    if (XSIsKindOf(record, XIntResourceDetails::GetStaticClass()))
        return &bank->m_intResources;
    if (XSIsKindOf(record, XUintResourceDetails::GetStaticClass()))
        return &bank->m_uintResources;
    if (XSIsKindOf(record, XStringResourceDetails::GetStaticClass()))
        return &bank->m_stringResources;
    if (XSIsKindOf(record, XFloatResourceDetails::GetStaticClass()))
        return &bank->m_floatResources;
    if (XSIsKindOf(record, XVectorResourceDetails::GetStaticClass()))
        return &bank->m_vectorResources;
    if (XSIsKindOf(record, XColorResourceDetails::GetStaticClass()))
        return &bank->m_colorResources;
    if (XSIsKindOf(record, XContainerResourceDetails::GetStaticClass()))
    {
        // Tables and plain containers share one details class, so only the value's own class tells
        // them apart. A null value counts as a plain container.
        IXSerializable* value = static_cast<XContainerResourceDetails*>(details)->m_value.Get();
        const bool table = value != nullptr && XSIsKindOf(value->GetClass(), XStringTable::GetStaticClass());
        return table ? &bank->m_stringTableResources : &bank->m_containerResources;
    }
    // Details of no known class have no array; AddToBank then answers E_FAIL before it appends
    // anything.
    return nullptr;
}

HRESULT AddToBank(XDataBank* bank, XDataResourceDescriptor* resource)
{
    XResourceDetails* details = resource->GetDetails();
    BankArray* array = ArrayFor(bank, details);
    if (array == nullptr)
        return E_FAIL;
    // AppendToArrayField finds the array by its byte offset in the container, so the distance is
    // measured from the bank's XContainer part, which need not lie at the start of the object. An
    // array at 0x1040 in a container at 0x1000 gives offset 64.
    const uint32_t offset = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(array) -
                                                  reinterpret_cast<uint8_t*>(static_cast<XContainer*>(bank)));
    return XContainer::AppendToArrayField(bank, offset, static_cast<IXSerializable*>(details));
}

// Every entry of a bank array that is a details object of class T (other objects a file may
// hold there are passed over).
template <class T, class Visit> void ForEachEntry(const BankArray& array, Visit visit)
{
    IXSerializable* const* items = array.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0; i < array.GetCount(); ++i)
    {
        // The cast is checked because the array's declared element type says nothing about which
        // objects a file put there.
        T* details = XSCast<T>(items[i]);
        if (details != nullptr)
            visit(details);
    }
}
} // namespace

// Null means the bank object itself could not be made. When no resource matches, the result is an
// empty bank, which the callers write like any other.
HuxPtr<XDataBank> XDataResourceManager::BuildBank(uint8_t section, uint32_t mask, bool bySection, bool sorted)
{
    HuxPtr<IXUnknown> made(Huxmo::GetInstance()->CreateInstance(&CLSID_XDataBank));
    HuxPtr<IXSerializable> object;
    if (!made || FAILED(made.QueryInterface(IID_IXSerializable, object)))
        return nullptr;
    HuxPtr<XDataBank> bank(XSCast<XDataBank>(object.Get()));
    if (!bank)
        return nullptr;

    // These pointers take no references; the table's own references keep the resources alive while
    // the bank is filled.
    std::vector<XDataResourceDescriptor*> chosen;
    for (uint32_t i = 0; i < m_table.GetCapacity(); ++i)
    {
        XDataResourceDescriptor* resource = m_table.At(i);
        if (resource == nullptr)
            continue;
        // Only one of the two criteria is used, and the other argument is ignored. By flags, one
        // shared bit is enough: flags 0x4 match mask 0x6, flags 0x1 do not, and mask 0 matches
        // nothing.
        if (bySection ? resource->GetSection() == section : (resource->GetFlags() & mask) != 0)
            chosen.push_back(resource);
    }
    // Slot order follows the hashing of names and the size of the table; sorting makes the order
    // depend on the names alone. strcmp compares bytes, so "Zeta" comes before "alpha".
    if (sorted)
        std::sort(chosen.begin(), chosen.end(),
                  [](XDataResourceDescriptor* a, XDataResourceDescriptor* b)
                  { return std::strcmp(a->GetName(), b->GetName()) < 0; });
    for (XDataResourceDescriptor* resource : chosen)
        AddToBank(bank, resource);
    return bank;
}

HRESULT XDataResourceManager::SaveBank(const char* path, uint8_t section, uint32_t flags)
{
    HuxPtr<XFile> file(new (std::nothrow) XFile());
    if (!file)
        return E_OUTOFMEMORY;
    HRESULT hr = file->Open(path, kXStorage_Write);
    if (FAILED(hr))
        return hr;
    // The binary form is the only one written here, so a request without that flag is refused.
    if ((flags & kXDataBank_Binary) == 0)
    {
        file->Close();
        return E_FAIL;
    }
    HuxPtr<IXObjectOutputStream> writer;
    hr = Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                writer.ReceiveVoid());
    // The bank is built only when there is a writer for it. A null bank therefore has two causes,
    // which hr tells apart below: a failed hr is the writer's error, a good one means BuildBank
    // returned null.
    HuxPtr<XDataBank> bank = SUCCEEDED(hr) ? BuildBank(section, 0, true, true) : nullptr;
    if (!bank)
    {
        file->Close();
        return FAILED(hr) ? hr : E_OUTOFMEMORY;
    }
    // Only a bank saved to a file is given its section here; WriteBank and WriteBankByFlags leave
    // the field as the new bank has it.
    bank->m_section = section;
    writer->SetStream(file);
    hr = writer->WriteObject(bank, kBankObjectName);
    // The writer has the file as its stream, so it is let go before the file is closed.
    writer.Reset();
    file->Close();
    // A bank that could not be written is no saved bank.
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XDataResourceManager::WriteBank(IXObjectOutputStream* stream, uint8_t section)
{
    if (stream == nullptr)
        return E_POINTER;
    // Unlike SaveBank, this takes the resources in slot order, without sorting.
    HuxPtr<XDataBank> bank = BuildBank(section, 0, true, false);
    if (!bank)
        return E_OUTOFMEMORY;
    const HRESULT hr = stream->WriteObject(bank, nullptr);
    // Other success codes, such as S_FALSE, are answered as S_OK.
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XDataResourceManager::WriteBankByFlags(IXObjectOutputStream* stream, uint32_t mask)
{
    if (stream == nullptr)
        return E_POINTER;
    // The section 0 is only a filler: with bySection false the mask alone chooses.
    HuxPtr<XDataBank> bank = BuildBank(0, mask, false, false);
    if (!bank)
        return E_OUTOFMEMORY;
    const HRESULT hr = stream->WriteObject(bank, nullptr);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT XDataResourceManager::LoadBank(const char* path, uint8_t section, uint32_t extraFlags)
{
    // Emptied before the read, so that anything logged while the objects are being read is still
    // there for the caller.
    ResetErrors();
    HuxPtr<IXSerializable> root;
    const HRESULT hr = HuxReadObjectFromFile(path, root.Receive(), nullptr);
    XString source;
    // A null path must not reach %s, so it is shown as an empty pair of quotes.
    source.Format("\"%s\"", path != nullptr ? path : "");
    return LoadRoot(root, hr, source, section, extraFlags);
}

HRESULT XDataResourceManager::LoadBankFromMemory(const void* buffer, uint32_t length, uint8_t section,
                                                 uint32_t extraFlags)
{
    ResetErrors();
    HuxPtr<IXSerializable> root;
    // A null buffer is not returned at once: E_POINTER goes through LoadRoot like a failed read
    // and so is logged too.
    const HRESULT hr =
        buffer != nullptr ? HuxReadObjectFromMemory(buffer, length, root.Receive()) : E_POINTER;
    XString source;
    source.Format("in memory (%u bytes)", length);
    return LoadRoot(root, hr, source, section, extraFlags);
}

HRESULT XDataResourceManager::ReadBank(IXObjectInputStream* stream)
{
    if (stream == nullptr)
        return E_POINTER;
    HuxPtr<IXSerializable> root;
    const HRESULT hr = stream->ReadObject(root.Receive(), nullptr);
    // The reset comes after the read here, so the log ends up with what LoadRoot and the merge
    // add. A null stream returns earlier and leaves the old log alone.
    ResetErrors();
    return LoadRoot(root, hr, "from an object stream", 0, kReadBankFlags);
}

HRESULT XDataResourceManager::LoadRoot(IXSerializable* root, HRESULT readStatus, const char* source,
                                       uint8_t section, uint32_t extraFlags)
{
    XString report;
    if (FAILED(readStatus))
    {
        // The report is logged at level 1, which lifts the highest level above the 0 a reset
        // leaves.
        report.Format("Bank %s: its first object could not be read (0x%08X)", source,
                      static_cast<uint32_t>(readStatus));
        AppendError(1, report);
        return readStatus;
    }
    // The cast adds no reference here; the caller's pointer to the root keeps the bank alive until
    // the merge is over.
    XDataBank* bank = XSCast<XDataBank>(root);
    if (bank == nullptr)
    {
        report.Format("Bank %s: its first object is %s, not an XDataBank", source, XDataClassName(root));
        AppendError(1, report);
        return E_FAIL;
    }
    // The merge returns no status, so S_OK says that a bank was read, not that each of its entries
    // was accepted.
    MergeBank(bank, section, extraFlags);
    return S_OK;
}

// Each entry goes through the same create call a program would use, so the rules for new and
// existing resources apply to it. Its flags are the stored ones plus the load's: stored 0x1 with
// extra 0x4 gives 0x5. The section is the one passed in; the bank's own m_section is not read
// here.
void XDataResourceManager::MergeBank(XDataBank* bank, uint8_t section, uint32_t extraFlags)
{
    // Existing container resources take the bank's container by reference; new ones copy it.
    ForEachEntry<XContainerResourceDetails>(bank->m_containerResources,
                                            [&](XContainerResourceDetails* d)
                                            {
                                                XContainer* value = XDataAsContainer(d->m_value);
                                                // An entry with no value still makes a resource,
                                                // with a null container. An entry whose value is an
                                                // object but not a container is passed over, since
                                                // null would misstate what the bank held.
                                                if (value != nullptr || !d->m_value)
                                                    CreateContainer(d->m_name, value, section,
                                                                    d->m_flags | extraFlags |
                                                                        kXDataCreate_ShareContainer);
                                            });
    ForEachEntry<XFloatResourceDetails>(
        bank->m_floatResources, [&](XFloatResourceDetails* d)
        { CreateFloat(d->m_name, d->m_value, section, d->m_flags | extraFlags); });
    ForEachEntry<XIntResourceDetails>(
        bank->m_intResources,
        [&](XIntResourceDetails* d) { CreateInt(d->m_name, d->m_value, section, d->m_flags | extraFlags); });
    ForEachEntry<XStringResourceDetails>(
        bank->m_stringResources, [&](XStringResourceDetails* d)
        { CreateString(d->m_name, d->m_value, section, d->m_flags | extraFlags); });
    // A string table comes back as a container resource.
    ForEachEntry<XContainerResourceDetails>(bank->m_stringTableResources,
                                            [&](XContainerResourceDetails* d)
                                            {
                                                XContainer* value = XDataAsContainer(d->m_value);
                                                // The same test as for containers, but the sharing
                                                // flag is not added here; it applies only if the
                                                // stored or extra flags carry it.
                                                if (value != nullptr || !d->m_value)
                                                    CreateContainer(d->m_name, value, section,
                                                                    d->m_flags | extraFlags);
                                            });
    ForEachEntry<XUintResourceDetails>(
        bank->m_uintResources, [&](XUintResourceDetails* d)
        { CreateUint(d->m_name, d->m_value, section, d->m_flags | extraFlags); });
    // Vectors and colours are passed by the address of the entry's field, which stays valid during
    // the call because the bank is still held.
    ForEachEntry<XVectorResourceDetails>(
        bank->m_vectorResources, [&](XVectorResourceDetails* d)
        { CreateVector(d->m_name, &d->m_value, section, d->m_flags | extraFlags); });
    ForEachEntry<XColorResourceDetails>(
        bank->m_colorResources, [&](XColorResourceDetails* d)
        { CreateColour(d->m_name, &d->m_value, section, d->m_flags | extraFlags); });
}

HRESULT XDataResourceManager::ClearSection(uint8_t section)
{
    // The section's resources are listed (and held) first: a callback of a cleared string may
    // create, remove or rename resources or shut the table down, and the walk must neither miss
    // nor reach a resource because of it. The holds are the manager's own, so such a callback
    // may still remove any of them. One that has left the table since is passed over.
    struct Listed
    {
        std::vector<XDataResourceDescriptor*> resources;
        // Runs on every way out of the function, after the last callback. A resource that a
        // callback removed is freed here, if nobody else holds it.
        ~Listed()
        {
            for (XDataResourceDescriptor* resource : resources)
                resource->ReleaseInternalHold();
        }
    } listed;
    for (uint32_t i = 0; i < m_table.GetCapacity(); ++i)
    {
        XDataResourceDescriptor* resource = m_table.At(i);
        if (resource != nullptr && resource->GetSection() == section)
        {
            // Listed first and held second: if push_back throws, no hold has been taken that the
            // destructor would not know about.
            listed.resources.push_back(resource);
            resource->HoldInternally();
        }
    }
    HRESULT result = S_OK;
    for (XDataResourceDescriptor* resource : listed.resources)
    {
        // The slot is read afresh because a rename moves the resource to another one. Leaving the
        // table sets it to kNoSlot, and the comparison makes sure that the table still has this
        // resource there. A callback may also have changed the section, which is why that is
        // tested again.
        const uint16_t slot = resource->GetSlot();
        if (slot == XDataResourceTable::kNoSlot || m_table.At(slot) != resource ||
            resource->GetSection() != section)
            continue;
        switch (resource->GetKind())
        {
        case kXDataResource_String:
            static_cast<XStringResource*>(resource)->SetString("");
            break;
        case kXDataResource_Container:
            static_cast<XContainerResource*>(resource)->ReleaseContainer();
            break;
        // These kinds keep their values, string tables included, and count as success; only
        // strings and containers are emptied.
        case kXDataResource_Int32:
        case kXDataResource_Uint32:
        case kXDataResource_Float32:
        case kXDataResource_Vector:
        case kXDataResource_StringTable:
        case kXDataResource_Color:
            break;
        // An unknown kind makes the result E_FAIL, but the remaining resources are still cleared.
        default:
            result = E_FAIL;
            break;
        }
    }
    return result;
}
