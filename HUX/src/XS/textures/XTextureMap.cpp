/*
 * Registers the step from a bare texture stage to one that holds an image, by adding a single
 * reference.
 */
#include "XS/textures/XTextureMap.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSTextureSubTypes.h"

const CLSID CLSID_XTextureMap = {
    0xEDE002E0, 0x1BD1, 0x4B80, {0x8A, 0x2E, 0xC2, 0xA0, 0x42, 0xC5, 0x8B, 0x1A}};

namespace
{
HRESULT RegisterTextureMapFields(HuxClass* record)
{
    using C = XTextureMap;
    // XTextureStage::kFieldCount is 13, so 13 is the next free number; XOglTextureMap goes on from
    // 14.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("Texture", &C::m_texture, 13, {.subType = &g_SubType_XImage}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTextureMap, XTextureStage, 0, RegisterTextureMapFields)
