#include "XS/shaders/XSlShaderInstance.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSGeometrySubTypes.h"
#include "XS/core/XSShaderSubTypes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XSlShaderInstance = {
    0xA1339E3F, 0xB1F2, 0x4439, {0xBB, 0x3C, 0xBC, 0x88, 0xAD, 0x31, 0x7E, 0x88}};

namespace
{
using I = XSlShaderInstance;

const XSFieldAttributes kLibraryNameAttributes("Schema", "2");

HRESULT RegisterSlShaderInstanceFields(HuxClass* record)
{
    static const XFieldRecord kShaderAttributes = XMFCtrDescriptor::Field(
        "ShaderAttributes", &I::m_shaderAttributes, 3, {.subType = &g_SubType_XAttribute});
    static const XFieldRecord kSlShader =
        XSFCtrDescriptor::Field("SlShader", &I::m_slShader, 4, {.subType = &g_SubType_XSlShader});
    static const XFieldRecord kTextureStages = XMFCtrDescriptor::Field(
        "TextureStages", &I::m_textureStages, 5, {.subType = &g_SubType_XSlTextureMap});
    static const XFieldRecord kAttributes =
        XMFCtrDescriptor::Field("Attributes", &I::m_attributes, 6, {.subType = &g_SubType_XNamedAttribute});
    static const XFieldRecord kShadowPass = XSFCtrDescriptor::Field(
        "ShadowPassShader", &I::m_shadowPassShader, 7, {.subType = &g_SubType_XSlShaderInstance});
    static const XFieldRecord kFallback =
        XSFCtrDescriptor::Field("FallbackShader", &I::m_fallbackShader, 8, {.subType = &g_SubType_XShader});
    static const XFieldRecord kLibraryName = XSFStringDescriptor::Field(
        "LibraryName", &I::m_libraryName, 9, {.attributes = kLibraryNameAttributes.Get()});
    XMFCtrDescriptor::Add(record, &kShaderAttributes);
    XSFCtrDescriptor::Add(record, &kSlShader);
    XMFCtrDescriptor::Add(record, &kTextureStages);
    XMFCtrDescriptor::Add(record, &kAttributes);
    XSFCtrDescriptor::Add(record, &kShadowPass);
    XSFCtrDescriptor::Add(record, &kFallback);
    XSFStringDescriptor::Add(record, &kLibraryName);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSlShaderInstance, XShader, 2, RegisterSlShaderInstanceFields)
