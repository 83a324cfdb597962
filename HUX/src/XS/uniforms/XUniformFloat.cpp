/*
 * Registers Value as field 3, after the 0 to 2 of XUniform, and implements the setter named in its
 * field entry.
 */
#include "XS/uniforms/XUniformFloat.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformFloat = {
    0xE3334EF4, 0xD990, 0x4A73, {0xBA, 0x40, 0x55, 0xB2, 0x6B, 0xCA, 0xF2, 0x5A}};

namespace
{
HRESULT RegisterUniformFloatFields(HuxClass* record)
{
    using U = XUniformFloat;
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("Value", &U::m_value, 3, &U::GetValue, &U::SetValue,
                                    {.defaultValue = XFieldDefault(0.0f)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XUniformFloat, XUniform, 0, RegisterUniformFloatFields)

void XUniformFloat::SetValue(float value)
{
    m_value = value;
    // Marked without comparing, so setting the value already held counts as a change; writing
    // m_value directly skips the mark.
    XSMarkChanged(this);
}
