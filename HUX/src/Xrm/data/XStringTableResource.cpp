#include "Xrm/data/XStringTableResource.h"

#include <new>

#include "XCtr/XContainer.h"
#include "Xrm/data/XDataContainerOps.h"

XStringTableResource* XStringTableResource::Create()
{
    XContainerResourceDetails* details =
        XMakeResourceDetails<XContainerResourceDetails>(CLSID_XContainerResourceDetails);
    if (details == nullptr)
        return nullptr;
    XStringTableResource* resource = new (std::nothrow) XStringTableResource(details);
    if (resource == nullptr)
        XDataDropIfFloating(details);
    return resource;
}

XContainer* XStringTableResource::GetStringTable() const
{
    return XDataAsContainer(DetailsAs<XContainerResourceDetails>()->m_value.Get());
}

HRESULT XStringTableResource::SetStringTable(XContainer* table)
{
    HuxPtr<IXSerializable>& value = DetailsAs<XContainerResourceDetails>()->m_value;
    XContainer* stored = GetStringTable();
    if (stored != nullptr && stored == table)
        return S_FALSE;
    if (table == nullptr)
    {
        if (!value)
            return S_FALSE;
        value.Reset();
        return FireHooks();
    }
    if (stored != nullptr && XDataContainersEqual(stored, table))
        return S_FALSE;
    XContainer* copy = table->Clone();
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    value = static_cast<IXSerializable*>(copy);
    return FireHooks();
}
