/*
 * Builds a colour resource around details made beforehand; if the resource itself cannot be
 * allocated, the details, which nobody holds yet, are dropped.
 */
#include "Xrm/data/XColorResource.h"

#include <new>

#include "Xrm/data/XDataContainerOps.h"

XColorResource* XColorResource::Create()
{
    XColorResourceDetails* details = XMakeResourceDetails<XColorResourceDetails>(CLSID_XColorResourceDetails);
    if (details == nullptr)
        return nullptr;
    XColorResource* resource = new (std::nothrow) XColorResource(details);
    if (resource == nullptr)
        XDataDropIfFloating(details);
    return resource;
}
