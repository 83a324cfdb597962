#include "XS/attributes/XAttribute.h"

#include <mutex>

#include "XCtr/XFieldDescriptor.h"
#include "XS/core/XSAttributeClassRecord.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XAttribute = {0x8CB8D55A, 0x66B7, 0x4FC6, {0x86, 0x35, 0xE7, 0x4C, 0x3C, 0xEC, 0x02, 0x9B}};

namespace
{
// Slots are handed out in registration order. Kept by record rather than by table index, so a
// re-indexing of the container-class table cannot leave the table behind.
constexpr uint32_t kMaxAttributeClasses = XAttribute::kMaxStateSlots;

struct SlotTable
{
    std::mutex lock;
    const HuxClass* records[kMaxAttributeClasses] = {};
    uint16_t count = 0; // records[i] has slot i + 1
};

SlotTable& Slots()
{
    static SlotTable table;
    return table;
}

uint16_t FindSlot(const SlotTable& table, const HuxClass* record)
{
    if (record == nullptr)
        return 0; // given-back slots hold null
    for (uint16_t i = 0; i < table.count; ++i)
        if (table.records[i] == record)
            return static_cast<uint16_t>(i + 1);
    return 0;
}
} // namespace

// XAttribute itself is kind 3 as well, but takes no slot.
namespace
{
constexpr HuxClassDescriptor kClassDescriptor_XAttribute = {
    "XAttribute", 0, sizeof(XAttribute), &CLSID_XAttribute, &g_XSModule, 0, 0, 0, nullptr};
XContainerClass g_classRecord_XAttribute(&kClassDescriptor_XAttribute, XContainer::GetStaticClass(),
                                         &XAttributeFactory<XAttribute>, &XSRegisterNoFields,
                                         kHuxKind_Attribute);
const HuxClassRegistrar g_classRegistrar_XAttribute(&g_classRecord_XAttribute);
} // namespace

XContainerClass* XAttribute::GetStaticClass()
{
    return &g_classRecord_XAttribute;
}

bool XAttribute::Equals(XContainer* other)
{
    if (other == nullptr || other->GetClass() != GetClass())
        return false;
    XContainerClass* record = XContainerClass::FromRecord(GetClass());
    if (record == nullptr)
        return false;
    for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
    {
        XFieldDescriptor* field = record->GetAllField(i);
        // Runtime-only fields are no part of the state; obsolete ones have no member.
        if ((field->GetFlags() & (kXField_NotSerialised | kXField_Obsolete)) != 0)
            continue;
        // References are never looked through: two attributes pointing anywhere differ.
        if (field->GetTypeInfo()->GetTypeId() == XBase::kTypeId_Container)
            return false;
        if (!field->Equals(this, other))
            return false;
    }
    return true;
}

uint16_t XAttribute::AssignStateSlot(const HuxClass* record)
{
    SlotTable& table = Slots();
    std::lock_guard<std::mutex> guard(table.lock);
    if (const uint16_t slot = FindSlot(table, record))
        return slot;
    if (table.count == kMaxAttributeClasses)
        return 0;
    table.records[table.count++] = record;
    return table.count;
}

const HuxClass* XAttribute::GetStateSlotClass(uint16_t slot)
{
    SlotTable& table = Slots();
    std::lock_guard<std::mutex> guard(table.lock);
    return slot != 0 && slot <= table.count ? table.records[slot - 1] : nullptr;
}

void XAttribute::ReleaseStateSlot(const HuxClass* record)
{
    SlotTable& table = Slots();
    std::lock_guard<std::mutex> guard(table.lock);
    // The number stays taken: instances and the state caches may still carry it.
    if (const uint16_t slot = FindSlot(table, record))
        table.records[slot - 1] = nullptr;
}

uint16_t XAttribute::GetStateSlotOf(const HuxClass* record)
{
    SlotTable& table = Slots();
    std::lock_guard<std::mutex> guard(table.lock);
    return FindSlot(table, record);
}

uint16_t XAttribute::GetStateSlotAtClassIndex(uint32_t classIndex)
{
    return GetStateSlotOf(XContainerClass::GetTableEntry(classIndex));
}

uint16_t XAttribute::GetStateSlotCount()
{
    SlotTable& table = Slots();
    std::lock_guard<std::mutex> guard(table.lock);
    return static_cast<uint16_t>(table.count + 1);
}
