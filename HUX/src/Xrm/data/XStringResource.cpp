/*
 * Creates string resources and changes their text, firing the hooks only when the characters
 * really differ.
 */
#include "Xrm/data/XStringResource.h"

#include <cstring>
#include <new>

#include "Xrm/data/XDataContainerOps.h"

XStringResource* XStringResource::Create()
{
    XStringResourceDetails* details =
        XMakeResourceDetails<XStringResourceDetails>(CLSID_XStringResourceDetails);
    if (details == nullptr)
        return nullptr;
    XStringResource* resource = new (std::nothrow) XStringResource(details);
    if (resource == nullptr)
        XDataDropIfFloating(details);
    return resource;
}

HRESULT XStringResource::SetString(const char* text)
{
    // strcmp needs a real string, so null becomes "" first; on a resource that is already empty it
    // then counts as no change.
    if (text == nullptr)
        text = "";
    XString& value = DetailsAs<XStringResourceDetails>()->m_value;
    if (std::strcmp(value, text) == 0)
        return S_FALSE;
    value = text;
    FireHooks();
    return S_OK;
}
