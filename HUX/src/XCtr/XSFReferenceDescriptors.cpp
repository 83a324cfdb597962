/*
 * Accepts floats for both reference kinds without touching the field, and writes a container
 * reference as an object under the field's name.
 */
#include "XCtr/XSFReferenceDescriptors.h"

#include "XBase/IXObjectOutputStream.h"

HRESULT XSFPointerDescriptor::SetFromFloats(XContainer*, uint32_t, const float*)
{
    return S_OK;
}

HRESULT XSFCtrDescriptor::SetFromFloats(XContainer*, uint32_t, const float*)
{
    return S_OK;
}

HRESULT XSFCtrDescriptor::Write(IXObjectOutputStream* stream, XContainer* container)
{
    return stream->WriteObject(GetValue(container), GetName());
}
