/*
 * Registers the weight count and the weights as fields 2 and 3; XPaletteWeightSet goes on from 4.
 */
#include "XS/skinning/XWeightSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XWeightSet = {0xBE31B087, 0x5E35, 0x4657, {0xA9, 0x55, 0x06, 0xA9, 0x7C, 0x7E, 0x6E, 0x96}};

namespace
{
HRESULT RegisterWeightSetFields(HuxClass* record)
{
    // With a WeightCount of 4, vertex 2 (counting from 0) owns entries 8 to 11 of Weight.
    static const XFieldEntry kFields[] = {
        XSFUint16Descriptor::Field("WeightCount", &XWeightSet::m_weightCount, 2),
        XMFFloat32Descriptor::Field("Weight", &XWeightSet::m_weight, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XWeightSet, XVertexDataSet, 0, RegisterWeightSetFields)
