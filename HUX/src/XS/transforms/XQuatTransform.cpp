/*
 * Registers Quat as a field on top of those of XMatrix and implements the setter that the field
 * entry shares with direct callers.
 */
#include "XS/transforms/XQuatTransform.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XQuatTransform = {
    0x9CCAF022, 0x4453, 0x4B46, {0xBA, 0x87, 0xB5, 0xD6, 0x31, 0x29, 0x41, 0xD8}};

namespace
{
HRESULT RegisterQuatTransformFields(HuxClass* record)
{
    using Q = XQuatTransform;
    static const XFieldEntry kFields[] = {
        XSFQuatDescriptor::Field("Quat", &Q::m_quat, 2, &Q::GetQuat, &Q::SetQuat)
            .Default(XQuatTransform::kInitialQuat),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XQuatTransform, XMatrix, 0, RegisterQuatTransformFields)

void XQuatTransform::SetQuat(const XQuat& quat)
{
    m_quat = quat;
    // Raised without comparing, so storing an equal quaternion counts as a change too.
    m_quatChanged = true;
}
