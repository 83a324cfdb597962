/*
 * Builds a float resource in two steps, details first and then the resource around them, passing
 * the details to XDataDropIfFloating if the second step fails.
 */
#include "Xrm/data/XFloatResource.h"

#include <new>

#include "Xrm/data/XDataContainerOps.h"

XFloatResource* XFloatResource::Create()
{
    XFloatResourceDetails* details = XMakeResourceDetails<XFloatResourceDetails>(CLSID_XFloatResourceDetails);
    if (details == nullptr)
        return nullptr;
    XFloatResource* resource = new (std::nothrow) XFloatResource(details);
    if (resource == nullptr)
        XDataDropIfFloating(details);
    return resource;
}
