/*
 * Makes an unsigned integer resource from new details, returning null if either object cannot be
 * made and giving unused details to XDataDropIfFloating.
 */
#include "Xrm/data/XUintResource.h"

#include <new>

#include "Xrm/data/XDataContainerOps.h"

XUintResource* XUintResource::Create()
{
    XUintResourceDetails* details = XMakeResourceDetails<XUintResourceDetails>(CLSID_XUintResourceDetails);
    if (details == nullptr)
        return nullptr;
    XUintResource* resource = new (std::nothrow) XUintResource(details);
    if (resource == nullptr)
        XDataDropIfFloating(details);
    return resource;
}
