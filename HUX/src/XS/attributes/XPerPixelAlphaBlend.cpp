/*
 * Registers the switch of XPerPixelAlphaBlend as its one bool field, off in a new object. There is
 * no equality of its own: two disabled objects still go through the base class's comparison.
 */
#include "XS/attributes/XPerPixelAlphaBlend.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XPerPixelAlphaBlend = {
    0xDDB62A70, 0xA40E, 0x4B31, {0xBF, 0x35, 0xA1, 0xF9, 0x93, 0xC0, 0xCD, 0x64}};

namespace
{
HRESULT RegisterPerPixelAlphaBlendFields(HuxClass* record)
{
    using A = XPerPixelAlphaBlend;
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Enable", &A::m_enable, 0, &A::GetEnable, &A::SetEnable),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XPerPixelAlphaBlend, XAttribute, 0, RegisterPerPixelAlphaBlendFields)
