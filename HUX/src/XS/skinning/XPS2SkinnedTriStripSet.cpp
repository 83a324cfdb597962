/*
 * Adds two 16-bit arrays, bone indices and strip lengths, to what a geometry set already
 * registers.
 */
#include "XS/skinning/XPS2SkinnedTriStripSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPS2SkinnedTriStripSet = {
    0xA6A362C1, 0x8683, 0x45BD, {0xAF, 0x76, 0x1C, 0x73, 0x50, 0x1F, 0x6C, 0xE5}};

namespace
{
using S = XPS2SkinnedTriStripSet;

HRESULT RegisterSkinnedTriStripSetFields(HuxClass* record)
{
    // The entries are 16-bit, so a single strip length or bone index can be at most 65535.
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("BoneIndices", &S::m_boneIndices, 11),
        XMFUint16Descriptor::Field("StripLength", &S::m_stripLength, 12),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPS2SkinnedTriStripSet, XGeoSet, 0, RegisterSkinnedTriStripSetFields)
