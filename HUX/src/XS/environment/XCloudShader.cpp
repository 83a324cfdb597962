#include "XS/environment/XCloudShader.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSShaderSubTypes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XCloudShader = {
    0xA89E43AF, 0xA379, 0x4774, {0xAA, 0x6E, 0x82, 0x59, 0x75, 0x7E, 0x3F, 0xB7}};

namespace
{
HRESULT RegisterCloudShaderFields(HuxClass* record)
{
    using C = XCloudShader;
    static const XFieldRecord kCloudTexture =
        XSFCtrDescriptor::Field("CloudTexture", &C::m_cloudTexture, 3, {.subType = &g_SubType_XTextureMap});
    static const XFieldRecord kBaseTexture =
        XSFCtrDescriptor::Field("BaseTexture", &C::m_baseTexture, 4, {.subType = &g_SubType_XTextureMap});
    static const XFieldRecord kAttributes =
        XMFCtrDescriptor::Field("Attributes", &C::m_attributes, 5, {.subType = &g_SubType_XAttribute});
    static const XFieldRecord kBaseOffsetU = XSFFloat32Descriptor::Field("BaseOffsetU", &C::m_baseOffsetU, 6);
    static const XFieldRecord kBaseOffsetV = XSFFloat32Descriptor::Field("BaseOffsetV", &C::m_baseOffsetV, 7);
    static const XFieldRecord kCloudOffsetU =
        XSFFloat32Descriptor::Field("CloudOffsetU", &C::m_cloudOffsetU, 8);
    static const XFieldRecord kCloudOffsetV =
        XSFFloat32Descriptor::Field("CloudOffsetV", &C::m_cloudOffsetV, 9);
    static const XFieldRecord kScaleFactor =
        XSFFloat32Descriptor::Field("ScaleFactor", &C::m_scaleFactor, 10);
    XSFCtrDescriptor::Add(record, &kCloudTexture);
    XSFCtrDescriptor::Add(record, &kBaseTexture);
    XMFCtrDescriptor::Add(record, &kAttributes);
    XSFFloat32Descriptor::Add(record, &kBaseOffsetU);
    XSFFloat32Descriptor::Add(record, &kBaseOffsetV);
    XSFFloat32Descriptor::Add(record, &kCloudOffsetU);
    XSFFloat32Descriptor::Add(record, &kCloudOffsetV);
    XSFFloat32Descriptor::Add(record, &kScaleFactor);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCloudShader, XShader, 0, RegisterCloudShaderFields)
