/*
 * Compares and sets string fields by their text; floats are accepted but change nothing.
 */
#include "XCtr/XSFStringDescriptor.h"

#include <cstring>

HRESULT XSFStringDescriptor::SetFromFloats(XContainer*, uint32_t, const float*)
{
    return S_OK;
}

bool XSFStringDescriptor::Equals(XContainer* a, XContainer* b)
{
    // Named local strings hold both texts while strcmp reads them.
    const XString first = GetValue(a);
    const XString second = GetValue(b);
    return std::strcmp(first, second) == 0;
}

HRESULT XSFStringDescriptor::FromString(const char* text, XContainer* container)
{
    SetValue(container, XString(text));
    return S_OK;
}
