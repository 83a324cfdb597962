/*
 * Manages the container stored in the details' value, which can be created by class id, shared by
 * reference, or filled by copying. Of these paths only CopyContainer fires the update hooks, and
 * only after it has succeeded.
 */
#include "Xrm/data/XContainerResource.h"

#include <new>

#include "XCtr/XContainer.h"
#include "Xrm/data/XDataContainerOps.h"

XContainerResource* XContainerResource::Create()
{
    XContainerResourceDetails* details =
        XMakeResourceDetails<XContainerResourceDetails>(CLSID_XContainerResourceDetails);
    if (details == nullptr)
        return nullptr;
    XContainerResource* resource = new (std::nothrow) XContainerResource(details);
    if (resource == nullptr)
        XDataDropIfFloating(details);
    return resource;
}

XContainer* XContainerResource::GetContainer() const
{
    return XDataAsContainer(Value().Get());
}

HRESULT XContainerResource::SetContainerValue(const CLSID* classId)
{
    IXUnknown* made = classId != nullptr ? Huxmo::GetInstance()->CreateInstance(classId) : nullptr;
    if (made == nullptr)
        return E_FAIL;
    // Held while it is looked at, so an instance of the wrong kind is destroyed on the way out.
    HuxPtr<IXUnknown> hold(made);
    HuxPtr<IXSerializable> serialisable;
    // The stored value is replaced only after both checks pass, so a failure leaves the previous
    // container in place.
    if (FAILED(hold.QueryInterface(IID_IXSerializable, serialisable)) ||
        XDataAsContainer(serialisable) == nullptr)
        return E_FAIL;
    Value() = serialisable;
    return S_OK;
}

void XContainerResource::ShareContainer(XContainer* container)
{
    Value() = static_cast<IXSerializable*>(container);
}

HRESULT XContainerResource::CopyContainer(XContainer* source)
{
    // An existing container is filled in place, so pointers handed out by GetContainer stay valid
    // and see the new fields. With nothing stored, a clone becomes the value. A source with count
    // 0 may be destroyed by the copy, so the caller must not use it afterwards unless it holds a
    // reference.
    XContainer* stored = GetContainer();
    if (stored == nullptr)
    {
        XContainer* copy = XDataCopyContainer(source);
        if (copy == nullptr)
            return E_FAIL;
        Value() = static_cast<IXSerializable*>(copy);
    }
    else if (FAILED(XDataCopyContainerInto(stored, source)))
    {
        return E_FAIL;
    }
    FireHooks();
    return S_OK;
}

void XContainerResource::ReleaseContainer()
{
    Value().Reset();
}
