/*
 * Registers the switch of XIgnoreVertexAlpha as its one bool field. Equals is not overridden, so
 * the default mark gives no shortcut and the base class's field comparison decides.
 */
#include "XS/attributes/XIgnoreVertexAlpha.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XIgnoreVertexAlpha = {
    0xF4340E48, 0x56AC, 0x43A3, {0xA8, 0x2B, 0x64, 0xE3, 0xFA, 0xD9, 0xFE, 0xC7}};

namespace
{
HRESULT RegisterIgnoreVertexAlphaFields(HuxClass* record)
{
    using A = XIgnoreVertexAlpha;
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Enable", &A::m_enable, 0, &A::GetEnable, &A::SetEnable),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XIgnoreVertexAlpha, XAttribute, 0, RegisterIgnoreVertexAlphaFields)
