/*
 * Adds the bone list, field 9, to what a shape already registers.
 */
#include "XS/skinning/XSkinShape.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSGeometrySubTypes.h"

const CLSID CLSID_XSkinShape = {0xC8ABC4B3, 0x92A0, 0x4E04, {0xB5, 0x37, 0xF7, 0xC3, 0xA4, 0x03, 0xFF, 0x5A}};

namespace
{
HRESULT RegisterSkinShapeFields(HuxClass* record)
{
    // The member is a general container array; the XBone subtype is what declares the class of its
    // entries.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Bones", &XSkinShape::m_bones, 9, {.subType = &g_SubType_XBone}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSkinShape, XShape, 0, RegisterSkinShapeFields)
