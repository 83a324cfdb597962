#include "XS/shaders/XMultiTexFont.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSObsoleteArray.h"
#include "XS/core/XSShaderSubTypes.h"

const CLSID CLSID_XMultiTexFont = {
    0x933DD818, 0xFFC9, 0x4034, {0xBA, 0x1C, 0xCF, 0xAC, 0x49, 0x6E, 0x02, 0x81}};

namespace
{
using F = XMultiTexFont;

const XSFieldAttributes kAsciiMapAttributes("Obsolete", "2");

HRESULT RegisterMultiTexFontFields(HuxClass* record)
{
    static const XFieldRecord kAttributes =
        XMFCtrDescriptor::Field("Attributes", &F::m_attributes, 3, {.subType = &g_SubType_XAttribute});
    static const XFieldRecord kFontPages =
        XMFCtrDescriptor::Field("FontPages", &F::m_fontPages, 4, {.subType = &g_SubType_XMultiTexFontPage});
    // Fonts before version 2 kept a separate table for the ASCII range; it is read and dropped.
    static const XFieldRecord kAsciiMap =
        XSObsoleteArrayField("AsciiMap", 5, XMFUint16Descriptor::Type(), kAsciiMapAttributes);
    static const XFieldRecord kCharacterMap =
        XMFUint16Descriptor::Field("CharacterMap", &F::m_characterMap, 6);
    static const XFieldRecord kDesignScale =
        XSFVector2fDescriptor::Field("DesignScale", &F::m_designScale, 7);
    static const XFieldRecord kAscent = XSFFloat32Descriptor::Field("Ascent", &F::m_ascent, 8);
    static const XFieldRecord kDescent = XSFFloat32Descriptor::Field("Descent", &F::m_descent, 9);
    static const XFieldRecord kKerning = XMFUint16Descriptor::Field("Kerning", &F::m_kerning, 10);
    XMFCtrDescriptor::Add(record, &kAttributes);
    XMFCtrDescriptor::Add(record, &kFontPages);
    XMFUint16Descriptor::Add(record, &kAsciiMap);
    XMFUint16Descriptor::Add(record, &kCharacterMap);
    if (XSFVector2fDescriptor* scale = XSFVector2fDescriptor::Add(record, &kDesignScale))
        scale->SetDefault({0.0f, 0.0f});
    XSFFloat32Descriptor::Add(record, &kAscent);
    XSFFloat32Descriptor::Add(record, &kDescent);
    XMFUint16Descriptor::Add(record, &kKerning);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XMultiTexFont, XShader, 2, RegisterMultiTexFontFields)
