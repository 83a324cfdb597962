/*
 * Registers the class record of XImage3D, derived from XImage, with one field: "Depth" at index
 * 15, bound to m_volumeDepth and so separate from the inherited depth.
 */
#include "XS/images/XImage3D.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XImage3D = {0x46C978A7, 0xA263, 0x4D3B, {0x91, 0xEC, 0xD2, 0x47, 0x8C, 0x46, 0xDB, 0xDD}};

namespace
{
HRESULT RegisterImage3DFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFUint16Descriptor::Field("Depth", &XImage3D::m_volumeDepth, 15),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XImage3D, XImage, 0, RegisterImage3DFields)
