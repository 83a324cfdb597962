/*
 * Keeps the records of container classes: their linked list, the field descriptors each one owns,
 * and their registration. RegisterFields checks a class's field table, makes the descriptors and
 * ends in CompleteRegistration, which gives the record a table slot, lets ReassignIndexes apply
 * the bindings and builds the all-fields list from the own fields along the hierarchy. Ancestors
 * therefore have to register before their subclasses. A descriptor belongs to one record's own
 * list, and all-fields lists merely borrow it. Registration also connects EventHelper, which
 * reports initialised classes that descend from XContainer until Stop disconnects it.
 */
#include "XCtr/XContainerClass.h"

#include <utility>

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClassTable.h"
#include "XCtr/XCtrModule.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XFieldRecord.h"

const CLSID CLSID_XContainerClass = {
    0x28E07C48, 0x0C85, 0x41EA, {0xA6, 0x63, 0x08, 0x9D, 0x59, 0x43, 0x68, 0x74}};

namespace
{
constexpr HuxClassDescriptor kMetaDescriptor = {
    "XContainerClass", 0, sizeof(XContainerClass), &CLSID_XContainerClass, nullptr, 0, 0, 0, nullptr};
// The meta-record is its own parent. The hierarchy walks below treat such a record as a root, so
// they test for it as well as for null.
HuxClass g_metaRecord(&kMetaDescriptor, &g_metaRecord, nullptr, nullptr, kHuxKind_Meta);
HuxClassRegistrar s_metaRegistrar(&g_metaRecord);

// Every container class record, newest first.
constinit XContainerClass* g_pContainerClasses = nullptr;
} // namespace

XContainerClass::XContainerClass(const HuxClassDescriptor* descriptor, HuxClass* parent,
                                 HuxFactoryFunc factory, HuxFieldRegistrationFunc registration, uint32_t kind)
    : HuxClass(descriptor, parent, factory, registration, kind), m_pNextContainerClass(g_pContainerClasses)
{
    // The list head is constant-initialised, so it is already null when the first static record is
    // constructed, whatever order the translation units start in.
    g_pContainerClasses = this;
}

XContainerClass::~XContainerClass()
{
    for (XContainerClass** link = &g_pContainerClasses; *link != nullptr;
         link = &(*link)->m_pNextContainerClass)
    {
        if (*link == this)
        {
            *link = m_pNextContainerClass;
            break;
        }
    }
    const int32_t slot = FindInTable(this);
    // The slot is set to null and not removed, because closing the gap would shift the indexes of
    // the classes after it. CompleteRegistration can hand the free slot to another class.
    if (slot >= 0)
        XCtrClassTable::Classes()[static_cast<uint32_t>(slot)] = nullptr;
    DeleteOwnFields();
    m_ownFields.Free();
    m_allFields.Free();
    // The member is cleared before Release runs, so code reached from the release finds null and
    // not a dying object.
    if (m_pCache != nullptr)
        std::exchange(m_pCache, nullptr)->Release();
}

HuxClass* XContainerClass::GetMetaRecord()
{
    return &g_metaRecord;
}

XContainerClass* XContainerClass::GetListHead()
{
    return g_pContainerClasses;
}

XContainerClass* XContainerClass::FromRecord(HuxClass* record)
{
    if (record == nullptr)
        return nullptr;
    // The kind is what makes the downcast below valid: a record made with either of these kinds
    // has to be an XContainerClass.
    const uint32_t kind = record->GetKind();
    if (kind != kHuxKind_Container && kind != kHuxKind_Attribute)
        return nullptr;
    return static_cast<XContainerClass*>(record);
}

XContainerClass* XContainerClass::GetContainerParent() const
{
    HuxClass* parent = GetParent();
    if (parent == nullptr || parent == this)
        return nullptr;
    return FromRecord(parent);
}

bool XContainerClass::AddOwnField(XFieldDescriptor* descriptor)
{
    if (descriptor == nullptr)
        return false;
    if (!m_ownFields.Append(descriptor))
    {
        delete descriptor;
        return false;
    }
    return true;
}

void XContainerClass::DeleteOwnFields()
{
    // The all-fields list shares these descriptors.
    m_allFields.Clear();
    for (XFieldDescriptor* descriptor : m_ownFields)
        delete descriptor;
    m_ownFields.Clear();
}

HRESULT XContainerClass::RegisterFields(HuxClass* record, const XFieldEntry* fields, uint32_t count)
{
    XContainerClass* self = FromRecord(record);
    if (self == nullptr)
        return E_INVALIDARG;

    // Check the whole table first, so a refused one leaves the class as it was.
    const XContainerClass* parent = self->GetContainerParent();
    // The index the first row must carry. With 4 fields in the parent's all-fields list and none
    // of its own yet, a class must number its rows 4, 5, 6. Registering the same three rows again
    // is refused, because 7 is then expected where the first row says 4.
    const uint32_t first = (parent != nullptr ? parent->GetAllFieldCount() : 0) + self->GetOwnFieldCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        const XFieldEntry& field = fields[i];
        if (field.make == nullptr)
        {
            XCtrLogError("XContainerClass: field %s of %s has no descriptor kind", field.name,
                         record->GetName());
            return E_INVALIDARG;
        }
        // A row of another class (a subclass's member in its parent's table) would read and
        // write past the end of every instance.
        const HuxClassDescriptor* descriptor = record->GetDescriptor();
        // The first offset refused equals the size: in a class of 48 bytes, 47 passes and 48 does
        // not. Obsolete rows are exempt from this check, but still need a descriptor kind and the
        // right index.
        if ((field.flags & kXField_Obsolete) == 0 && descriptor != nullptr &&
            field.offset >= descriptor->size)
        {
            XCtrLogError("XContainerClass: field %s of %s lies at offset %u, outside its %u bytes",
                         field.name, record->GetName(), unsigned(field.offset), unsigned(descriptor->size));
            return E_INVALIDARG;
        }
        if (field.fieldIndex != first + i)
        {
            XCtrLogError("XContainerClass: field %s of %s has index %u where %u was expected", field.name,
                         record->GetName(), unsigned(field.fieldIndex), first + i);
            return E_INVALIDARG;
        }
    }

    for (uint32_t i = 0; i < count; ++i)
    {
        // Fails both when make returns null and when the list cannot grow. The rows added before
        // the failing one are then deleted too, so no half-registered class remains.
        if (!self->AddOwnField(fields[i].make(&fields[i])))
        {
            XCtrLogError("XContainerClass: no memory for field %s of %s", fields[i].name, record->GetName());
            self->DeleteOwnFields();
            return E_OUTOFMEMORY;
        }
    }
    return CompleteRegistration(record);
}

HRESULT XContainerClass::CompleteRegistration(HuxClass* record)
{
    XContainerClass* self = FromRecord(record);
    if (self == nullptr)
        return E_INVALIDARG;

    // The hierarchy, from the record up to its root; a deeper one (or a parent loop) is refused
    // before anything is placed, so a later attempt starts clean.
    HuxClass* chain[kMaxDepth];
    uint32_t depth = 0;
    for (HuxClass* at = record; at != nullptr; at = at->GetParent())
    {
        // Tested before the write, so chain cannot overflow: 32 classes fit, and a 33rd is
        // refused. A loop of parents longer than one record ends here as well.
        if (depth == kMaxDepth)
        {
            XCtrLogError("XContainerClass: %s has more than %u classes in its hierarchy", record->GetName(),
                         kMaxDepth);
            self->DeleteOwnFields();
            return E_FAIL;
        }
        chain[depth++] = at;
        if (at->GetParent() == at)
            break;
    }

    EventHelper::Connect();

    XCtrPtrList<XContainerClass>& table = XCtrClassTable::Classes();
    // A class that registers again keeps the slot it has, so the table holds no record twice.
    if (FindInTable(self) < 0)
    {
        // Slots emptied by destroyed records are reused first. The table grows only when there are
        // none, and stops at kMaxClasses.
        const int32_t free = table.Find(nullptr);
        if (free >= 0)
        {
            table[static_cast<uint32_t>(free)] = self;
            self->SetClassIndex(static_cast<uint32_t>(free));
        }
        else if (table.GetCount() < kMaxClasses && table.Append(self))
        {
            self->SetClassIndex(table.GetCount() - 1);
        }
        else
        {
            XCtrLogError("XContainerClass: no class index left for %s", record->GetName());
            self->DeleteOwnFields();
            return E_OUTOFMEMORY;
        }
    }

    // The slot just given is provisional: a binding may move this record, or another class out of
    // its way, and the class words are then updated.
    ReassignIndexes();

    self->m_allFields.Clear();
    // chain runs from the record up to its root, so counting down puts the root's fields first,
    // matching the indexes RegisterFields checked. Ancestors that are not container classes add
    // nothing.
    for (uint32_t i = depth; i-- > 0;)
    {
        const XContainerClass* level = FromRecord(chain[i]);
        if (level == nullptr)
            continue;
        for (XFieldDescriptor* descriptor : level->m_ownFields)
        {
            if (!self->m_allFields.Append(descriptor))
                return E_OUTOFMEMORY;
        }
    }
    return S_OK;
}

HRESULT XContainerClass::Stop()
{
    // The walk uses the linked list and not the table, so it also reaches records that never got a
    // slot. The records themselves stay linked.
    for (XContainerClass* record = g_pContainerClasses; record != nullptr;
         record = record->m_pNextContainerClass)
    {
        record->DeleteOwnFields();
        if (record->m_pCache != nullptr)
            std::exchange(record->m_pCache, nullptr)->Release();
    }
    XCtrClassTable::Classes().Free();
    // Frees the list's block of pointers; the binding records it named are left alone.
    XCtrClassTable::Bindings().Free();
    ContainerClassRegistered().DisconnectAll();
    ContainerClassesReindexed().DisconnectAll();
    EventHelper::Disconnect();
    return S_OK;
}

// ---- signals and the class-initialised receiver -----------------------------------------------

HuxSignal<uint32_t>& XContainerClass::ContainerClassRegistered()
{
    // Never destroyed: records and receivers may still reach it from exit handlers.
    static auto* signal = new HuxSignal<uint32_t>;
    return *signal;
}

HuxSignal<>& XContainerClass::ContainerClassesReindexed()
{
    static auto* signal = new HuxSignal<>;
    return *signal;
}

namespace
{
constinit uint32_t g_helperConnection = 0;
}

void XContainerClass::EventHelper::Connect()
{
    // Zero means not connected. This lets every registration call Connect while the receiver is
    // added once, and lets a registration after Stop connect again.
    if (g_helperConnection == 0)
        g_helperConnection = HuxClass::GetInitialisedSignal().Connect(&EventHelper::OnClassRegistered);
}

void XContainerClass::EventHelper::Disconnect()
{
    if (g_helperConnection != 0)
        HuxClass::GetInitialisedSignal().Disconnect(std::exchange(g_helperConnection, 0u));
}

void XContainerClass::EventHelper::OnClassRegistered(const HuxClass* record)
{
    const HuxClass* root = XContainer::GetStaticClass();
    for (const HuxClass* at = record; at != nullptr; at = at->GetParent())
    {
        // Compared before the self-parent test below, so XContainer is recognised even if it is
        // its own parent, and its own initialisation is reported too.
        if (at == root)
        {
            ContainerClassRegistered().Emit(record->GetClassIndex());
            return;
        }
        if (at->GetParent() == at)
            return;
    }
}
