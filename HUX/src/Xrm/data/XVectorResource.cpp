/*
 * Makes a vector resource by creating its details before the object that wraps them, and passes
 * the details to XDataDropIfFloating if that object fails.
 */
#include "Xrm/data/XVectorResource.h"

#include <new>

#include "Xrm/data/XDataContainerOps.h"

XVectorResource* XVectorResource::Create()
{
    XVectorResourceDetails* details =
        XMakeResourceDetails<XVectorResourceDetails>(CLSID_XVectorResourceDetails);
    if (details == nullptr)
        return nullptr;
    XVectorResource* resource = new (std::nothrow) XVectorResource(details);
    if (resource == nullptr)
        XDataDropIfFloating(details);
    return resource;
}
