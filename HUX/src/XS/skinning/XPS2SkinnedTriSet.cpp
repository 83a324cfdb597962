/*
 * Adds the bone index array to what a geometry set already registers.
 */
#include "XS/skinning/XPS2SkinnedTriSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPS2SkinnedTriSet = {
    0x95A04FB1, 0x70A6, 0x490D, {0x85, 0xAF, 0xAA, 0x27, 0x42, 0x3C, 0xD3, 0xD6}};

namespace
{
HRESULT RegisterSkinnedTriSetFields(HuxClass* record)
{
    // XPS2SkinnedTriStripSet gives BoneIndices the same number 11, since both classes extend
    // XGeoSet directly.
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("BoneIndices", &XPS2SkinnedTriSet::m_boneIndices, 11),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPS2SkinnedTriSet, XGeoSet, 0, RegisterSkinnedTriSetFields)
