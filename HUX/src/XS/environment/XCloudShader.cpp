/*
 * Describes the cloud shader to the container system: one table ties field names and numbers to
 * class members, and the class macro at the end names the function that hands the table over.
 */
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
    // The numbers run from 3 to 10, each used once. A texture is a single reference and Attributes
    // is an array, hence the two kinds of reference descriptor. The floats get no default here and
    // start at 0 in the class.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("CloudTexture", &C::m_cloudTexture, 3, {.subType = &g_SubType_XTextureMap}),
        XSFCtrDescriptor::Field("BaseTexture", &C::m_baseTexture, 4, {.subType = &g_SubType_XTextureMap}),
        XMFCtrDescriptor::Field("Attributes", &C::m_attributes, 5, {.subType = &g_SubType_XAttribute}),
        XSFFloat32Descriptor::Field("BaseOffsetU", &C::m_baseOffsetU, 6),
        XSFFloat32Descriptor::Field("BaseOffsetV", &C::m_baseOffsetV, 7),
        XSFFloat32Descriptor::Field("CloudOffsetU", &C::m_cloudOffsetU, 8),
        XSFFloat32Descriptor::Field("CloudOffsetV", &C::m_cloudOffsetV, 9),
        XSFFloat32Descriptor::Field("ScaleFactor", &C::m_scaleFactor, 10),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCloudShader, XShader, 0, RegisterCloudShaderFields)
