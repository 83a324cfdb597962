/*
 * Checks, copies and names containers for the data resources. Both copy functions finish by
 * dropping a source that nobody holds, which lets a caller pass in a freshly made container
 * without owning it.
 */
#include "Xrm/data/XDataContainerOps.h"

#include "XBase/HuxClass.h"
#include "XCtr/XContainer.h"
#include "XS/core/XSClassKind.h"

XContainer* XDataAsContainer(IXSerializable* object)
{
    if (object == nullptr || !XSIsKindOf(object->GetClass(), XContainer::GetStaticClass()))
        return nullptr;
    return XContainer::FromSerializable(object);
}

const char* XDataClassName(IXSerializable* object)
{
    HuxClass* record = object != nullptr ? object->GetClass() : nullptr;
    const HuxClassDescriptor* descriptor = record != nullptr ? record->GetDescriptor() : nullptr;
    return descriptor != nullptr && descriptor->name != nullptr ? descriptor->name : "(unknown class)";
}

void XDataDropIfFloating(XContainer* container)
{
    if (container != nullptr && container->GetRefCount() == 0)
    {
        // Taking the count from 0 to 1 and back lets the container's own Release destroy it.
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
    // The class records must be identical; even a source of a derived class is refused. Past this
    // check an unheld source is dropped even if CopyFrom fails.
    if (target->GetClass() != source->GetClass())
        return E_FAIL;
    const HRESULT hr = target->CopyFrom(source);
    XDataDropIfFloating(source);
    return hr;
}
