/*
 * Registers a paged font's fields and resolves its pages by index. The metrics and code arrays are
 * only stored; the one lookup is GetPage, which casts the stored reference.
 */
#include "XS/progeometry/XPsMultiTexFont.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSObsoleteArray.h"
#include "XS/core/XSProgSubTypes.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"

const CLSID CLSID_XPsMultiTexFont = {
    0x5DB42438, 0xC94D, 0x4BA8, {0x8A, 0xE3, 0x73, 0x5C, 0xF5, 0x99, 0xE4, 0x58}};

namespace
{
const XSFieldAttributes kAsciiMapAttributes("Obsolete", "2");

HRESULT RegisterPsMultiTexFontFields(HuxClass* record)
{
    using F = XPsMultiTexFont;
    // Seven entries back six members: AsciiMap has no member but keeps slot 4, so CharacterMap and
    // the fields after it stay at 5 to 9. The row also counts towards the 7 in kFieldCount.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("FontPages", &F::m_fontPages, 3, {.subType = &g_SubType_XPsMultiTexFontPage}),
        // Version 1 fonts stored an ASCII map; it is read and dropped.
        XSObsoleteArrayField<XMFUint16Descriptor>("AsciiMap", 4, kAsciiMapAttributes),
        XMFUint16Descriptor::Field("CharacterMap", &F::m_characterMap, 5),
        XSFVector2fDescriptor::Field("DesignScale", &F::m_designScale, 6),
        XSFFloat32Descriptor::Field("Ascent", &F::m_ascent, 7),
        XSFFloat32Descriptor::Field("Descent", &F::m_descent, 8),
        XMFUint16Descriptor::Field("Kerning", &F::m_kerning, 9),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsMultiTexFont, XShader, 2, RegisterPsMultiTexFontFields)

XPsMultiTexFontPage* XPsMultiTexFont::GetPage(uint32_t index) const
{
    // For a font of three pages, indices 0 to 2 pass and 3 gives null before the array is touched.
    if (index >= m_fontPages.GetCount())
        return nullptr;
    return XSCast<XPsMultiTexFontPage>(m_fontPages.GetElementsAs<IXSerializable*>()[index]);
}
