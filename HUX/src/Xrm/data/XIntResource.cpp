/*
 * Makes an integer resource around details created first, so a failed resource allocation still
 * has those details to hand to XDataDropIfFloating.
 */
#include "Xrm/data/XIntResource.h"

#include <new>

#include "Xrm/data/XDataContainerOps.h"

XIntResource* XIntResource::Create()
{
    XIntResourceDetails* details = XMakeResourceDetails<XIntResourceDetails>(CLSID_XIntResourceDetails);
    if (details == nullptr)
        return nullptr;
    XIntResource* resource = new (std::nothrow) XIntResource(details);
    if (resource == nullptr)
        XDataDropIfFloating(details);
    return resource;
}
