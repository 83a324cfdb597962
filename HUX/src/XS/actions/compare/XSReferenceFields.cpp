/*
 * Sorts fields into values, single references and reference arrays, and reads the references
 * through the descriptor class each kind implies. XSGetFieldKind has to be asked first, since the
 * two getters cast without checking.
 */
#include "XS/actions/compare/XSReferenceFields.h"

#include "XBase/TypeInfo.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldRecord.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"

XSFieldKind XSGetFieldKind(const XFieldDescriptor* field)
{
    // The type decides before the flag, so a multi-value field of plain numbers is still a Value.
    if (field->GetTypeInfo()->GetTypeId() != XBase::kTypeId_Container)
        return XSFieldKind::Value;
    return (field->GetFlags() & kXField_MultiValue) != 0 ? XSFieldKind::ReferenceArray
                                                         : XSFieldKind::Reference;
}

IXSerializable* XSGetReference(XFieldDescriptor* field, XContainer* container)
{
    return static_cast<XSFCtrDescriptor*>(field)->GetValue(container);
}

IXSerializable* const* XSGetReferences(XFieldDescriptor* field, XContainer* container, uint32_t* count)
{
    return static_cast<IXSerializable* const*>(
        static_cast<XMFDescriptor*>(field)->GetElements(container, count));
}

XContainerClass* XSGetFieldClass(XContainer* object)
{
    XContainerClass* record = XContainerClass::FromRecord(object->GetClass());
    // The field list is set up on first use, because callers read its count straight away.
    if (record != nullptr && !record->IsInitialised())
        HuxClass::Initialise(record);
    return record;
}
