/*
 * Registers the glyph data of a font page on top of the fields of XPsShaderInstance; it holds no
 * lookup code, so whoever reads the arrays pairs them by index.
 */
#include "XS/progeometry/XPsMultiTexFontPage.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XPsMultiTexFontPage = {
    0xAFAC2B85, 0x8386, 0x442B, {0x84, 0x40, 0x85, 0xBC, 0x16, 0x5C, 0x5C, 0x9C}};

namespace
{
const XSFieldAttributes kRecolorAttributes("Schema", "2");

HRESULT RegisterPsFontPageFields(HuxClass* record)
{
    using P = XPsMultiTexFontPage;
    // Slots 11 to 16 are the six that this class adds to kFieldCount. The five arrays are separate
    // objects, so code that fills them must keep their lengths equal for one index to address a
    // glyph in each.
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("CharacterMap", &P::m_characterMap, 11),
        XMFCoord2fDescriptor::Field("GlyphCoords", &P::m_glyphCoords, 12),
        XMFVector2fDescriptor::Field("GlyphSizes", &P::m_glyphSizes, 13),
        XMFVector2fDescriptor::Field("Bearings", &P::m_bearings, 14),
        XMFFloat32Descriptor::Field("Advances", &P::m_advances, 15),
        XSFBoolDescriptor::Field("IgnoreRecoloring", &P::m_ignoreRecoloring, 16,
                                 {.attributes = kRecolorAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsMultiTexFontPage, XPsShaderInstance, 2, RegisterPsFontPageFields)
