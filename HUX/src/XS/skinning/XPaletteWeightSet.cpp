/*
 * Extends the weight set with a bulk array of bone indices and two runtime handles. The numbers
 * run on from the weight set's own fields 2 and 3.
 */
#include "XS/skinning/XPaletteWeightSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XPaletteWeightSet = {
    0x90034327, 0xAFD5, 0x43C2, {0xAC, 0x26, 0xD9, 0x91, 0x20, 0xCF, 0x03, 0xCC}};

namespace
{
using W = XPaletteWeightSet;

HRESULT RegisterPaletteWeightSetFields(HuxClass* record)
{
    // An index is one byte, so a weight can name palette entries 0 to 255 only.
    static const XFieldEntry kFields[] = {
        XMFUint8Descriptor::Field("Indices", &W::m_indices, 4, {.flags = kXSField_Bulk}),
        // The record defaults are 0 although a new set holds -1; being runtime only, they never
        // meet an archive.
        XSFInt32Descriptor::Field("SlIndexHandle", &W::m_slIndexHandle, 5, {.flags = kXSField_Runtime}),
        XSFInt32Descriptor::Field("SlWeightHandle", &W::m_slWeightHandle, 6, {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPaletteWeightSet, XWeightSet, 0, RegisterPaletteWeightSetFields)

XPaletteWeightSet::XPaletteWeightSet()
{
    // Matches the bulk flag on Indices; the inherited Weight array is registered without that flag
    // and is not set up here.
    XSUseBulkEmpty(m_indices);
}
