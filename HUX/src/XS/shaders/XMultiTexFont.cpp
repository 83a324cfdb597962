/*
 * Registers the paged font with the container class system: eight fields at indices 3 to 10,
 * following XShader's 0 to 2. Seven are bound to members; "AsciiMap" has no member but still takes
 * index 5 and counts towards kFieldCount, 3 + 8 = 11.
 */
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

// At namespace scope it has static lifetime, like the field table built from it.
const XSFieldAttributes kAsciiMapAttributes("Obsolete", "2");

HRESULT RegisterMultiTexFontFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Attributes", &F::m_attributes, 3, {.subType = &g_SubType_XAttribute}),
        XMFCtrDescriptor::Field("FontPages", &F::m_fontPages, 4, {.subType = &g_SubType_XMultiTexFontPage}),
        // Fonts before version 2 kept a separate table for the ASCII range; it is read and dropped.
        XSObsoleteArrayField<XMFUint16Descriptor>("AsciiMap", 5, kAsciiMapAttributes),
        XMFUint16Descriptor::Field("CharacterMap", &F::m_characterMap, 6),
        // The zero scale is the descriptor's own default.
        XSFVector2fDescriptor::Field("DesignScale", &F::m_designScale, 7),
        XSFFloat32Descriptor::Field("Ascent", &F::m_ascent, 8),
        XSFFloat32Descriptor::Field("Descent", &F::m_descent, 9),
        XMFUint16Descriptor::Field("Kerning", &F::m_kerning, 10),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// The 2 here is the same number the "Obsolete" attribute of "AsciiMap" carries.
XS_DEFINE_CONTAINER_CLASS(XMultiTexFont, XShader, 2, RegisterMultiTexFontFields)
