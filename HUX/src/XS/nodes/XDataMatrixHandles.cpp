/*
 * Registers three 32-bit matrix handles at indices 1 to 3, after the inherited Name. They start at
 * 0 and, unlike the buffer handle of the shadow spot light, carry no run-time flag.
 */
#include "XS/nodes/XDataMatrixHandles.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XDataMatrixHandles = {
    0x5D1CD37A, 0x686B, 0x4391, {0xB4, 0xC6, 0x57, 0x51, 0xCE, 0x2D, 0xAC, 0x9B}};

namespace
{
HRESULT RegisterDataMatrixHandlesFields(HuxClass* record)
{
    using H = XDataMatrixHandles;
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("World", &H::m_world, 1),
        XSFUint32Descriptor::Field("WorldView", &H::m_worldView, 2),
        XSFUint32Descriptor::Field("WorldViewProj", &H::m_worldViewProj, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDataMatrixHandles, XData, 0, RegisterDataMatrixHandlesFields)
