/*
 * Registers the 4x4 matrix uniform class with its one field of its own, Value, and implements the
 * setter that the field is registered with.
 */
#include "XS/uniforms/XUniformMatrix4f.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniformMatrix4f = {
    0x0C44391A, 0x4A9C, 0x408A, {0x97, 0x9A, 0x3A, 0xA3, 0xF9, 0x05, 0x7F, 0xDE}};

namespace
{
HRESULT RegisterUniformMatrix4fFields(HuxClass* record)
{
    using U = XUniformMatrix4f;
    // The default is the same constant that initializes m_value in the header, so the two agree.
    static const XFieldEntry kFields[] = {
        XSFMatrix4fDescriptor::Field("Value", &U::m_value, 3, &U::GetValue, &U::SetValue)
            .Default(kXSIdentityMatrix4f),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XUniformMatrix4f, XUniform, 0, RegisterUniformMatrix4fFields)

void XUniformMatrix4f::SetValue(const XMatrix4f& value)
{
    m_value = value;
    XSMarkChanged(this);
}
