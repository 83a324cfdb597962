/*
 * Registers the sampling fields that the texture map classes inherit, and defines the name tables
 * for the address and filter modes. The field table links a name and a number to a member, or to
 * no member where a field is obsolete. Derived classes number their own fields from 13 on, so the
 * numbers here are fixed points for them.
 */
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
// The second string is a version number: "2" and "3" on fields that were dropped, "2" on the one
// that came in.
const XSFieldAttributes kObsolete2("Obsolete", "2");
const XSFieldAttributes kObsolete3("Obsolete", "3");
const XSFieldAttributes kSchema2("Schema", "2");

// Names stand in the order of the AddressMode values, so the value is the index: kAddressModeClamp
// is 3 and sits at position 3. A nullptr ends the list.
const char* const kAddressModeItems[] = {"kAddressModeInvalid", "kAddressModeRepeat", "kAddressModeMirror",
                                         "kAddressModeClamp",   "kAddressModeBorder", nullptr};
// The order follows FilterMode, and kFilterMode_Count is listed as well, at position 5.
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
    // Numbers 2, 3, 5 and 11 belong to obsolete fields that have no member. They still hold their
    // places, which is why kFieldCount is 13 while the class has nine data members. The defaults
    // given here equal the member initialisers in the header, so a change to one needs the other.
    // "MipFilter" and "TexCoordIndex" name no default; their members start at 0.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("ApiHandle", &C::m_apiHandle, 0, {.flags = kXSField_Runtime}),
        XSFFloat32Descriptor::Field("MaxAnisotropy", &C::m_maxAnisotropy, 1,
                                    {.defaultValue = XFieldDefault(1.0f)}),
        XSObsoleteField<XSFUint32Descriptor>("FourCC", 2, kObsolete2),
        XSObsoleteField<XSFBoolDescriptor>("Enable", 3, kObsolete3),
        XSFUint8Descriptor::Field("TexCoordIndex", &C::m_texCoordIndex, 4),
        XSObsoleteField<XSFUint8Descriptor>("MaxMipMapLevel", 5, kObsolete2),
        XSFEnumDescriptor::Field(
            "AddressModeS", &C::m_addressModeS, 6,
            {.subType = &g_SubType_AddressMode, .defaultValue = XFieldDefault(uint32_t(kAddressModeRepeat))}),
        XSFEnumDescriptor::Field(
            "AddressModeT", &C::m_addressModeT, 7,
            {.subType = &g_SubType_AddressMode, .defaultValue = XFieldDefault(uint32_t(kAddressModeRepeat))}),
        XSFEnumDescriptor::Field(
            "MagFilter", &C::m_magFilter, 8,
            {.subType = &g_SubType_FilterMode, .defaultValue = XFieldDefault(uint32_t(kFilterModeLinear))}),
        XSFEnumDescriptor::Field(
            "MinFilter", &C::m_minFilter, 9,
            {.subType = &g_SubType_FilterMode, .defaultValue = XFieldDefault(uint32_t(kFilterModeLinear))}),
        XSFEnumDescriptor::Field("MipFilter", &C::m_mipFilter, 10, {.subType = &g_SubType_FilterMode}),
        XSObsoleteField<XSFMatrix4fDescriptor>("Matrix", 11, kObsolete2),
        XSFCtrDescriptor::Field("TextureGen", &C::m_textureGen, 12,
                                {.subType = &g_SubType_XTextureGen, .attributes = kSchema2.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// The 3 equals the highest version number among the attributes above.
XS_DEFINE_CONTAINER_CLASS(XTextureStage, XContainer, 3, RegisterTextureStageFields)

const XSubTypeRecord g_SubType_AddressMode = {"AddressMode", 0, kAddressModeItems};
const XSubTypeRecord g_SubType_FilterMode = {"FilterMode", 0, kFilterModeItems};
