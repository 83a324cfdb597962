/*
 * Makes the single copies of a clone pass and reads or rewrites the references one container
 * holds. XSForEachReference takes the count, filters each index through XSGetReferenceField and
 * hands every slot to XSReadReference; a caller stores a replacement at the same slot with
 * XSWriteReference. The copies live in the caller's XSCopyMap, which is the only state kept
 * between calls.
 */
#include "XS/actions/clone/XSCloneSteps.h"

#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XFieldRecord.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/actions/compare/XSReferenceFields.h"
#include "XS/core/XSClassKind.h"

XContainer* XSFindCopy(const XSCopyMap& map, const XContainer* source)
{
    const auto found = map.find(source);
    return found != map.end() ? found->second.Get() : nullptr;
}

XContainer* XSCopyObject(XSCopyMap& map, XContainer* source)
{
    // Looking in the map first gives an object reached along two paths one copy, so the copied
    // graph keeps its sharing.
    if (XContainer* known = XSFindCopy(map, source))
        return known;
    // A new instance of the class with every field but the not-copied ones, last first, and
    // the stored internal flags.
    XContainer* copy = source->Clone();
    if (copy == nullptr)
        return nullptr;
    // Entered only once Clone has succeeded, so a failure leaves no null entry behind.
    map[source] = copy;
    return copy;
}

uint32_t XSGetReferenceFieldCount(XContainer* object)
{
    XContainerClass* record = XSGetFieldClass(object);
    return record != nullptr ? record->GetAllFieldCount() : 0;
}

XFieldDescriptor* XSGetReferenceField(XContainer* object, uint32_t index, bool* inArray)
{
    // index must be below XSGetReferenceFieldCount, which answers 0 for an object without a class
    // record, so the record is not tested here.
    XFieldDescriptor* field = XSGetFieldClass(object)->GetAllField(index);
    if ((field->GetFlags() & kXField_Obsolete) != 0)
        return nullptr;
    switch (XSGetFieldKind(field))
    {
    case XSFieldKind::Reference:
        *inArray = false;
        return field;
    case XSFieldKind::ReferenceArray:
        *inArray = true;
        return field;
    default:
        return nullptr;
    }
}

uint32_t XSGetArrayCount(XFieldDescriptor* field, XContainer* object)
{
    uint32_t count = 0;
    XSGetReferences(field, object, &count);
    return count;
}

XContainer* XSReadReference(XContainer* object, const XSReferenceSlot& slot)
{
    IXSerializable* referenced = nullptr;
    if (slot.inArray)
    {
        uint32_t count = 0;
        IXSerializable* const* items = XSGetReferences(slot.field, object, &count);
        // The array may have shrunk since the caller counted it: index 2 of an array now holding 2
        // gives null.
        referenced = slot.index < count ? items[slot.index] : nullptr;
    }
    else
    {
        referenced = XSGetReference(slot.field, object);
    }
    // Only containers are followed: an archive may put anything into a reference.
    if (referenced == nullptr || !XSIsKindOf(referenced->GetClass(), XContainer::GetStaticClass()))
        return nullptr;
    return XContainer::FromSerializable(referenced);
}

void XSWriteReference(XContainer* target, const XSReferenceSlot& slot, XContainer* value)
{
    auto* item = static_cast<IXSerializable*>(value);
    if (slot.inArray)
        XContainer::SetArrayFieldItem(target, slot.field->GetRecord()->offset, item, slot.index);
    else
        static_cast<XSFCtrDescriptor*>(slot.field)->SetValue(target, item);
}
