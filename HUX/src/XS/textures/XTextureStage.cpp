#include "XS/textures/XTextureStage.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSTextureSubTypes.h"

const CLSID CLSID_XTextureStage = {
    0x73798F07, 0x9792, 0x4DDE, {0xAD, 0x87, 0x76, 0xD1, 0xAE, 0xA3, 0x76, 0x84}};

namespace
{
const XSFieldAttributes kObsolete2("Obsolete", "2");
const XSFieldAttributes kObsolete3("Obsolete", "3");
const XSFieldAttributes kSchema2("Schema", "2");

const char* const kAddressModeItems[] = {"kAddressModeInvalid", "kAddressModeRepeat", "kAddressModeMirror",
                                         "kAddressModeClamp",   "kAddressModeBorder", nullptr};
const char* const kFilterModeItems[] = {"kFilterModeNone",
                                        "kFilterModeNearest",
                                        "kFilterModeLinear",
                                        "kFilterModeAnisotropic",
                                        "kFilterModeNever",
                                        "kFilterMode_Count",
                                        nullptr};

HRESULT RegisterTextureStageFields(HuxClass* record)
{
    using C = XTextureStage;
    static const XFieldRecord kApiHandle =
        XSFUint32Descriptor::Field("ApiHandle", &C::m_apiHandle, 0, {.flags = kXSField_Runtime});
    static const XFieldRecord kMaxAnisotropy = XSFFloat32Descriptor::Field(
        "MaxAnisotropy", &C::m_maxAnisotropy, 1, {.defaultValue = XFieldDefault(1.0f)});
    static const XFieldRecord kDroppedFourCC =
        XSObsoleteField("FourCC", 2, XSFUint32Descriptor::Type(), kObsolete2);
    static const XFieldRecord kDroppedEnable =
        XSObsoleteField("Enable", 3, XSFBoolDescriptor::Type(), kObsolete3);
    static const XFieldRecord kTexCoordIndex =
        XSFUint8Descriptor::Field("TexCoordIndex", &C::m_texCoordIndex, 4);
    static const XFieldRecord kDroppedMaxMipMapLevel =
        XSObsoleteField("MaxMipMapLevel", 5, XSFUint8Descriptor::Type(), kObsolete2);
    static const XFieldRecord kAddressModeS = XSFEnumDescriptor::Field(
        "AddressModeS", &C::m_addressModeS, 6,
        {.subType = &g_SubType_AddressMode, .defaultValue = XFieldDefault(uint32_t(kAddressModeRepeat))});
    static const XFieldRecord kAddressModeT = XSFEnumDescriptor::Field(
        "AddressModeT", &C::m_addressModeT, 7,
        {.subType = &g_SubType_AddressMode, .defaultValue = XFieldDefault(uint32_t(kAddressModeRepeat))});
    static const XFieldRecord kMagFilter = XSFEnumDescriptor::Field(
        "MagFilter", &C::m_magFilter, 8,
        {.subType = &g_SubType_FilterMode, .defaultValue = XFieldDefault(uint32_t(kFilterModeLinear))});
    static const XFieldRecord kMinFilter = XSFEnumDescriptor::Field(
        "MinFilter", &C::m_minFilter, 9,
        {.subType = &g_SubType_FilterMode, .defaultValue = XFieldDefault(uint32_t(kFilterModeLinear))});
    static const XFieldRecord kMipFilter =
        XSFEnumDescriptor::Field("MipFilter", &C::m_mipFilter, 10, {.subType = &g_SubType_FilterMode});
    static const XFieldRecord kDroppedMatrix =
        XSObsoleteField("Matrix", 11, XSFMatrix4fDescriptor::Type(), kObsolete2);
    static const XFieldRecord kTextureGen =
        XSFCtrDescriptor::Field("TextureGen", &C::m_textureGen, 12,
                                {.subType = &g_SubType_XTextureGen, .attributes = kSchema2.Get()});

    XSFUint32Descriptor::Add(record, &kApiHandle);
    XSFFloat32Descriptor::Add(record, &kMaxAnisotropy);
    XSFUint32Descriptor::Add(record, &kDroppedFourCC);
    XSFBoolDescriptor::Add(record, &kDroppedEnable);
    XSFUint8Descriptor::Add(record, &kTexCoordIndex);
    XSFUint8Descriptor::Add(record, &kDroppedMaxMipMapLevel);
    XSFEnumDescriptor::Add(record, &kAddressModeS);
    XSFEnumDescriptor::Add(record, &kAddressModeT);
    XSFEnumDescriptor::Add(record, &kMagFilter);
    XSFEnumDescriptor::Add(record, &kMinFilter);
    XSFEnumDescriptor::Add(record, &kMipFilter);
    XSFMatrix4fDescriptor::Add(record, &kDroppedMatrix);
    XSFCtrDescriptor::Add(record, &kTextureGen);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTextureStage, XContainer, 3, RegisterTextureStageFields)

const XSubTypeRecord g_SubType_AddressMode = {"AddressMode", 0, kAddressModeItems};
const XSubTypeRecord g_SubType_FilterMode = {"FilterMode", 0, kFilterModeItems};
