/*
 * Attaches named, typed fields to objects at run time. Each field has a fixed offset, and an
 * object that was written to owns one heap block with its values at those offsets; the low 16 bits
 * of the object's flags index the table of these blocks. Descriptors read through FindObjectData
 * and write through GetObjectData, which creates or grows the block. A dying object gives its
 * block back through ReleaseObject, reached by a global function pointer that the manager sets.
 * Reference fields own a count on their target, so both teardown paths release them.
 */
#include "XBase/XDxFieldManager.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "XBase/BooleanTypeInfo.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/IntegerTypeInfo.h"
#include "XBase/InterfaceTypeInfo.h"
#include "XBase/XDxDescriptors.h"

const CLSID CLSID_XDxFieldManager = {
    0x9C4E1A27, 0x3B6D, 0x4F80, {0xA1, 0x52, 0x7E, 0x0D, 0x94, 0x3C, 0x61, 0xB8}};
const IID IID_IXDxFieldManager = {
    0x6B1E2F01, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x11, 0x40, 0x01}};
const IID IID_IXFieldDescriptor = {
    0x6B1E2F01, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x11, 0x40, 0x02}};
const IID IID_IXDxFieldDescriptor = {
    0x6B1E2F01, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x11, 0x40, 0x03}};
const IID IID_IXDxBoolDescriptor = {
    0x6B1E2F01, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x11, 0x40, 0x04}};
const IID IID_IXDxInt32Descriptor = {
    0x6B1E2F01, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x11, 0x40, 0x05}};
const IID IID_IXDxUint32Descriptor = {
    0x6B1E2F01, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x11, 0x40, 0x06}};
const IID IID_IXDxRefDescriptor = {
    0x6B1E2F01, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x11, 0x40, 0x07}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XDxFieldManager", 0, sizeof(XDxFieldManager), &CLSID_XDxFieldManager, nullptr, 0, 0, 0, nullptr};
HuxSingletonClass g_record(&kDescriptor, &g_record, &HuxSingletonFactory<XDxFieldManager>::Create);
HuxClassRegistrar s_registrar(&g_record);

constexpr uint32_t kIdMask = 0xFFFFu;
constexpr uint32_t kInternalFlagsMask = 0xFF000000u;

// The manager that dying objects hand their ids to; set while one exists.
constinit XDxFieldManager* g_pDestructorManager = nullptr;

void ReleaseDynamicFields(void* object, uint32_t)
{
    if (g_pDestructorManager != nullptr)
        g_pDestructorManager->ReleaseObject(static_cast<Hux_IdObjectRootBase*>(object));
}

uint32_t AlignUp(uint32_t offset, uint32_t alignment)
{
    // Offset 5 with alignment 4 gives (5 + 3) / 4 * 4 = 8. Alignments 0 and 1 return early, which
    // also avoids a division by zero.
    return alignment <= 1 ? offset : (offset + alignment - 1) / alignment * alignment;
}
} // namespace

// ---- the descriptors' reach into the blocks --------------------------------------------------

const uint8_t* XDxDescriptorCore::FindValue(Hux_IdObjectRootBase* object, uint32_t size) const
{
    if (m_pManager == nullptr || object == nullptr)
        return nullptr;
    uint32_t blockSize = 0;
    const uint8_t* block = m_pManager->FindObjectData(object, &blockSize);
    // A block is only as long as the furthest field written so far needs. If it has 4 bytes, a
    // 4-byte field at offset 4 needs 8 and counts as unset.
    if (block == nullptr || blockSize < uint32_t(m_offset) + size)
        return nullptr;
    return block + m_offset;
}

uint8_t* XDxDescriptorCore::MakeValue(Hux_IdObjectRootBase* object, uint32_t size) const
{
    if (m_pManager == nullptr || object == nullptr)
        return nullptr;
    uint8_t* block = m_pManager->GetObjectData(object, uint32_t(m_offset) + size);
    return block != nullptr ? block + m_offset : nullptr;
}

// ---- the manager ----------------------------------------------------------------------------

XDxFieldManager* XDxFieldManager::GetInstance()
{
    return HuxSingletonFactory<XDxFieldManager>::GetInstance();
}

XDxFieldManager* XDxFieldManager::PeekInstance()
{
    return HuxSingletonFactory<XDxFieldManager>::PeekInstance();
}

HuxClass* XDxFieldManager::GetStaticClass()
{
    return &g_record;
}

HuxClass* XDxFieldManager::GetClass()
{
    return &g_record;
}

XDxFieldManager::XDxFieldManager()
{
    m_table.reserve(kInitialTableSize);
    // Slot 0 is taken from the start, because id 0 means no record in an object's flags, failure
    // in TakeId and the end of the free list.
    m_table.push_back({&m_empty, 0});
    g_pDestructorManager = this;
    g_pHuxReleaseDynamicFields = &ReleaseDynamicFields;
}

XDxFieldManager::~XDxFieldManager()
{
    HuxSingletonFactory<XDxFieldManager>::Forget(this);
    // Objects dying from here on have nobody to tell.
    if (g_pDestructorManager == this)
    {
        g_pDestructorManager = nullptr;
        g_pHuxReleaseDynamicFields = nullptr;
    }

    // The references the blocks hold are released once the table is gone, so whatever their
    // objects' destructors do cannot reach it.
    std::vector<IXUnknown*> held;
    // Starts at 1: slot 0 points to m_empty, which was not allocated with new.
    for (uint32_t id = 1; id < m_table.size(); ++id)
    {
        ObjectRecord* record = m_table[id].record;
        if (record == nullptr)
            continue;
        for (uint32_t i = 0; i < m_fields.GetCount(); ++i)
        {
            IXDxFieldDescriptor* field = m_fields[i].Get();
            const uint32_t offset = GetFieldOffset(i);
            if (field->GetTypeInfo() != &XBase::g_InterfaceTypeInfo ||
                record->size < offset + field->GetSize())
                continue;
            IXUnknown* object = nullptr;
            std::memcpy(&object, record->block + offset, sizeof(object));
            if (object != nullptr)
                held.push_back(object);
        }
        std::free(record->block);
        delete record;
    }
    m_table.clear();
    m_freeHead = 0;
    // Done while m_fields still holds its references, as m_cores has plain pointers. A descriptor
    // kept by someone else then finds no manager instead of a dead one.
    for (XDxDescriptorCore* core : m_cores)
        core->Detach();
    m_cores.clear();
    m_fields.Clear();
    for (IXUnknown* object : held)
        object->Release();
}

IXDxFieldDescriptor* XDxFieldManager::FindField(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < m_fields.GetCount(); ++i)
    {
        IXDxFieldDescriptor* field = m_fields[i].Get();
        // Case doesn't count: "Speed" and "speed" name the same field.
        if (strcasecmp(field->GetName(), name) == 0)
            return field;
    }
    return nullptr;
}

HRESULT XDxFieldManager::Reserved()
{
    return E_NOTIMPL;
}

uint32_t XDxFieldManager::GetFieldCount()
{
    return m_fields.GetCount();
}

uint16_t XDxFieldManager::GetFieldOffset(uint32_t index) const
{
    // m_cores and m_fields are filled together, so one index fits both. The 0 for a bad index is
    // also a valid offset.
    return index < m_cores.size() ? m_cores[index]->BlockOffset() : 0;
}

IXDxFieldDescriptor* XDxFieldManager::GetField(uint32_t index)
{
    return index < m_fields.GetCount() ? m_fields[index].Get() : nullptr;
}

template <class Descriptor, class Interface>
Interface* XDxFieldManager::AddField(const char* name, XBase::TypeInfo* type)
{
    // A name in use answers null, not the existing field; FindField gets that one.
    if (name == nullptr || FindField(name) != nullptr)
        return nullptr;
    const uint32_t size = sizeof(typename Interface::ValueType);
    // After a bool at offset 0 the next offset is 1, and a type with alignment 4 goes to offset 4.
    // Objects that already have blocks need no change, because a shorter block reads as unset.
    const uint32_t offset = AlignUp(m_nextOffset, type->GetDescriptor()->alignment);
    // Offsets are 16 bits wide, ids too.
    if (offset + size > 0xFFFFu || m_fields.GetCount() >= XPtrArray<IXDxFieldDescriptor>::kMaxCapacity)
        return nullptr;
    auto* descriptor = new (std::nothrow) Descriptor;
    if (descriptor == nullptr)
        return nullptr;
    descriptor->Setup(name, static_cast<uint16_t>(m_fields.GetCount()), static_cast<uint16_t>(offset), type,
                      this);
    if (FAILED(m_fields.Append(descriptor)))
    {
        // The new descriptor's count is 0, so taking and dropping one reference frees it.
        descriptor->AddRef();
        descriptor->Release();
        return nullptr;
    }
    m_cores.push_back(descriptor);
    m_nextOffset = offset + size;
    return descriptor;
}

IXDxBoolDescriptor* XDxFieldManager::AddBoolField(const char* name)
{
    return AddField<XDxBoolDescriptor, IXDxBoolDescriptor>(name, &XBase::g_BooleanTypeInfo);
}

IXDxInt32Descriptor* XDxFieldManager::AddInt32Field(const char* name)
{
    return AddField<XDxInt32Descriptor, IXDxInt32Descriptor>(name, &XBase::g_Int32TypeInfo);
}

IXDxUint32Descriptor* XDxFieldManager::AddUint32Field(const char* name)
{
    return AddField<XDxUint32Descriptor, IXDxUint32Descriptor>(name, &XBase::g_Uint32TypeInfo);
}

IXDxRefDescriptor* XDxFieldManager::AddRefField(const char* name)
{
    return AddField<XDxRefDescriptor, IXDxRefDescriptor>(name, &XBase::g_InterfaceTypeInfo);
}

XDxFieldManager::ObjectRecord* XDxFieldManager::FindRecord(const Hux_IdObjectRootBase* object) const
{
    const uint32_t id = object->GetFlags() & kIdMask;
    if (id == 0 || id >= m_table.size())
        return nullptr;
    ObjectRecord* record = m_table[id].record;
    // The id alone proves nothing: the record must name this very object, so an id copied or left
    // over in the flags finds no record.
    return record != nullptr && record->owner == object ? record : nullptr;
}

uint32_t XDxFieldManager::TakeId(ObjectRecord* record)
{
    if (m_freeHead != 0)
    {
        // Freed slots form a list through nextFree, and the last one freed is used first.
        const uint32_t id = m_freeHead;
        m_freeHead = m_table[id].nextFree;
        m_table[id] = {record, 0};
        return id;
    }
    const size_t count = m_table.size();
    if (count > kMaxObjects)
        return 0;
    if (count == m_table.capacity())
    {
        // Grows by half, 100 to 150. For a count of 1 the half is 0, so count + 1 makes sure there
        // is room.
        const size_t grown = count + count / 2;
        m_table.reserve(grown > count + 1 ? grown : count + 1);
    }
    m_table.push_back({record, 0});
    return static_cast<uint32_t>(count);
}

uint8_t* XDxFieldManager::GetObjectData(Hux_IdObjectRootBase* object, uint32_t n)
{
    ObjectRecord* record = FindRecord(object);
    if (record == nullptr)
    {
        record = new (std::nothrow) ObjectRecord{nullptr, 0, object};
        if (record == nullptr)
            return nullptr;
        const uint32_t id = TakeId(record);
        if (id == 0)
        {
            delete record;
            return nullptr;
        }
        // The internal flags in the high byte stay; bits 16 to 23 are cleared.
        object->SetFlags((object->GetFlags() & kInternalFlagsMask) | id);
        ++m_liveObjects;
    }
    if (record->size < n)
    {
        // The old block stays in place until the new one exists, so a failed allocation loses no
        // values.
        auto* block = static_cast<uint8_t*>(std::malloc(n));
        if (block == nullptr)
            return nullptr;
        if (record->size != 0)
            std::memcpy(block, record->block, record->size);
        // Zeros matter beyond giving skipped fields a plain value: SetValue reads the old
        // reference from here and releases it if it isn't null.
        std::memset(block + record->size, 0, n - record->size);
        std::free(record->block);
        record->block = block;
        record->size = n;
    }
    return record->block;
}

const uint8_t* XDxFieldManager::FindObjectData(const Hux_IdObjectRootBase* object, uint32_t* size) const
{
    const ObjectRecord* record = FindRecord(object);
    if (size != nullptr)
        *size = record != nullptr ? record->size : 0;
    return record != nullptr ? record->block : nullptr;
}

void XDxFieldManager::ReleaseObject(Hux_IdObjectRootBase* object)
{
    if (FindRecord(object) == nullptr)
        return;
    // A released reference may end objects of its own, which come back here for theirs.
    for (uint32_t i = 0; i < m_fields.GetCount(); ++i)
    {
        IXDxFieldDescriptor* field = m_fields[i].Get();
        // The type info makes the cast valid, since only AddRefField uses g_InterfaceTypeInfo. The
        // IsUnset test keeps SetValue from growing a block just to store null.
        if (field->GetTypeInfo() == &XBase::g_InterfaceTypeInfo && !field->IsUnset(object))
            static_cast<IXDxRefDescriptor*>(field)->SetValue(object, nullptr);
    }
    // Looked up again, since the releases above can run destructors that call back into the
    // manager.
    ObjectRecord* record = FindRecord(object);
    if (record == nullptr)
        return;
    const uint32_t id = object->GetFlags() & kIdMask;
    std::free(record->block);
    delete record;
    // The slot becomes the head of the free list: after ids 5 and then 3 are freed, 3 leads to 5.
    m_table[id] = {nullptr, m_freeHead};
    m_freeHead = id;
    --m_liveObjects;
    // With the id cleared, a second call for this object finds no record and does nothing.
    object->SetFlags(object->GetFlags() & kInternalFlagsMask);
}
