/*
 * Registers the 4-component vector uniform class with its field Value and implements the setter
 * for it.
 */
#include "XS/uniforms/XUniformVector4f.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformVector4f = {
    0x4DB65027, 0x36FA, 0x4B14, {0xA1, 0x88, 0x6C, 0x12, 0x93, 0xF3, 0xB5, 0x6F}};

namespace
{
HRESULT RegisterUniformVector4fFields(HuxClass* record)
{
    using U = XUniformVector4f;
    static const XFieldEntry kFields[] = {
        XSFVector4fDescriptor::Field("Value", &U::m_value, 3, &U::GetValue, &U::SetValue),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XUniformVector4f, XUniform, 0, RegisterUniformVector4fFields)

void XUniformVector4f::SetValue(const XVector4f& value)
{
    // There is no comparison with the old value, so setting an equal one marks the uniform too;
    // writing m_value directly does not.
    m_value = value;
    XSMarkChanged(this);
}
