/*
 * Registers the 2-component vector uniform class with its field Value and implements the setter
 * for it.
 */
#include "XS/uniforms/XUniformVector2f.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformVector2f = {
    0x6DF26D42, 0x447B, 0x4D55, {0x91, 0xC2, 0x5D, 0xBF, 0xD0, 0x9A, 0x83, 0x6B}};

namespace
{
HRESULT RegisterUniformVector2fFields(HuxClass* record)
{
    using U = XUniformVector2f;
    static const XFieldEntry kFields[] = {
        XSFVector2fDescriptor::Field("Value", &U::m_value, 3, &U::GetValue, &U::SetValue),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XUniformVector2f, XUniform, 0, RegisterUniformVector2fFields)

void XUniformVector2f::SetValue(const XVector2f& value)
{
    // There is no comparison with the old value, so setting an equal one marks the uniform too;
    // writing m_value directly does not.
    m_value = value;
    XSMarkChanged(this);
}
