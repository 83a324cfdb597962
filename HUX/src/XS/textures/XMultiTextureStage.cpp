/*
 * Registers an ordered list of texture stages as the single field of its class.
 */
#include "XS/textures/XMultiTextureStage.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSShaderSubTypes.h"

const CLSID CLSID_XMultiTextureStage = {
    0xE98B5BF7, 0x1A83, 0x4081, {0xB0, 0xF8, 0xF3, 0x37, 0x3D, 0x27, 0xA1, 0xBD}};

namespace
{
HRESULT RegisterMultiTextureStageFields(HuxClass* record)
{
    using C = XMultiTextureStage;
    // The class derives straight from XContainer, and its numbering starts at 0. The subtype
    // declares the entries as XTextureStage, which the container array itself does not.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("TextureStages", &C::m_textureStages, 0,
                                {.subType = &g_SubType_XTextureStage}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XMultiTextureStage, XContainer, 0, RegisterMultiTextureStageFields)
