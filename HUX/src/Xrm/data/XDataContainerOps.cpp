#include "Xrm/data/XDataContainerOps.h"

#include "XCtr/XContainer.h"
#include "XCtr/XFieldDescriptor.h"
#include "XS/core/XSClassKind.h"

XContainer* XDataAsContainer(IXSerializable* object)
{
    if (object == nullptr || !XSIsKindOf(object->GetClass(), XContainer::GetStaticClass()))
        return nullptr;
    return XContainer::FromSerializable(object);
}

void XDataDropIfFloating(XContainer* container)
{
    if (container != nullptr && container->GetRefCount() == 0)
    {
        container->AddRef();
        container->Release();
    }
}

XContainer* XDataCopyContainer(XContainer* source)
{
    XContainer* copy = source->Clone();
    XDataDropIfFloating(source);
    return copy;
}

HRESULT XDataCopyContainerInto(XContainer* target, XContainer* source)
{
    if (target->GetClass() != source->GetClass())
        return E_FAIL;
    const HRESULT hr = target->CopyFrom(source);
    XDataDropIfFloating(source);
    return hr;
}

bool XDataContainersEqual(XContainer* a, XContainer* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->GetClass() != b->GetClass())
        return false;
    XContainerClass* record = XContainerClass::FromRecord(a->GetClass());
    if (record == nullptr)
        return false;
    for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
    {
        XFieldDescriptor* field = record->GetAllField(i);
        // Run-time handles and fields that are never copied do not make two values differ.
        if ((field->GetFlags() & (kXField_NotSerialised | kXField_Obsolete)) != 0)
            continue;
        if (!field->Equals(a, b))
            return false;
    }
    return true;
}
