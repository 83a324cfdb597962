/*
 * Registers the attribute array and the two texture stages of the light-map shader; the class adds
 * data only, with no drawing code here.
 */
#include "XS/shaders/XLightmapShader.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSShaderSubTypes.h"

const CLSID CLSID_XLightmapShader = {
    0x58D66D66, 0x898D, 0x4863, {0xBF, 0xF8, 0x78, 0x95, 0xBE, 0xB8, 0x6C, 0x70}};

namespace
{
using L = XLightmapShader;

HRESULT RegisterLightmapShaderFields(HuxClass* record)
{
    // Entries take numbers 3 to 5, after the base shader's fields, and kFieldCount adds the same
    // three. Diffuse and Lightmap share one type, so only name and number tell them apart.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Attributes", &L::m_attributes, 3, {.subType = &g_SubType_XAttribute}),
        XSFCtrDescriptor::Field("Diffuse", &L::m_diffuse, 4, {.subType = &g_SubType_XTextureStage}),
        XSFCtrDescriptor::Field("Lightmap", &L::m_lightmap, 5, {.subType = &g_SubType_XTextureStage}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XLightmapShader, XShader, 0, RegisterLightmapShaderFields)
