/*
 * Adds the batch list to the programmable shape's fields and looks batches up by index, casting
 * each stored reference to XPsGeoBatch.
 */
#include "XS/progeometry/XPsMultiShape.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSProgSubTypes.h"
#include "XS/progeometry/XPsGeoBatch.h"

const CLSID CLSID_XPsMultiShape = {
    0x60EF73E5, 0xF324, 0x4CF9, {0xA3, 0x21, 0xFF, 0xDC, 0x9B, 0xDE, 0x9A, 0x5B}};

namespace
{
HRESULT RegisterPsMultiShapeFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Batches", &XPsMultiShape::m_batches, 15,
                                {.subType = &g_SubType_XPsGeoBatch}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsMultiShape, XPsShape, 0, RegisterPsMultiShapeFields)

XPsGeoBatch* XPsMultiShape::GetBatch(uint32_t index) const
{
    // The bounds test guards the raw element read below; an element that fails the cast gives null
    // too, so GetBatchCount can exceed the number of usable batches.
    if (index >= m_batches.GetCount())
        return nullptr;
    return XSCast<XPsGeoBatch>(m_batches.GetElementsAs<IXSerializable*>()[index]);
}
